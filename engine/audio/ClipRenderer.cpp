/*
 * Passes clips through a locked queue to one worker thread, which renders them in the order they
 * came.
 */
#include "engine/audio/ClipRenderer.h"

namespace engine {

// thread_ is the last member declared, so the mutex, queue and flag exist before Run touches them.
ClipRenderer::ClipRenderer() : thread_([this] { Run(); }) {}

// Clips still queued are dropped, but join waits for the one being rendered.
ClipRenderer::~ClipRenderer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_one();
    thread_.join();
}

void ClipRenderer::Queue(AudioClipPtr clip) {
    if (!clip || clip->rendered()) return;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(clip));
    }
    wake_.notify_one();
}

void ClipRenderer::Run() {
    for (;;) {
        AudioClipPtr clip;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            clip = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs outside the lock, so Queue does not wait for a rendering.
        clip->Prepare();
    }
}

}  // namespace engine
