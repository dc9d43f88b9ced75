#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace sdk::bridge {

// A fixed number of background threads taking tasks in order. Threads start on first use and are
// joined when the pool is destroyed (after the tasks already queued have run).
class WorkerPool {
  public:
    explicit WorkerPool(int threadCount) : threadCount_(threadCount) {}
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void Submit(std::function<void()> task);

  private:
    void Work();

    const int threadCount_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    std::vector<std::thread> threads_;
    size_t busy_ = 0;
    bool stopping_ = false;
};

}  // namespace sdk::bridge
