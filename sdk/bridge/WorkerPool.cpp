/*
 * Submit and the workers share the queue and the busy count under one mutex, which is released
 * while a task runs.
 */
#include "sdk/bridge/WorkerPool.h"

namespace sdk::bridge {

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& thread : threads_) thread.join();
}

void WorkerPool::Submit(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        // One worker with one queued task starts no thread if idle (1 < 1 + 0 fails), but a second
        // if busy (1 < 1 + 1).
        if (static_cast<int>(threads_.size()) < threadCount_ && threads_.size() < tasks_.size() + busy_)
            threads_.emplace_back([this] { Work(); });
    }
    wake_.notify_one();
}

void WorkerPool::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        // Stopping ends a worker only once the queue is empty.
        if (tasks_.empty()) return;
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        ++busy_;
        lock.unlock();
        task();
        lock.lock();
        --busy_;
    }
}

}  // namespace sdk::bridge
