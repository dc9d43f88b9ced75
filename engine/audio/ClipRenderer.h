#pragma once
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/audio/AudioClip.h"

namespace engine {

// A worker thread that renders clips ahead of their first play, so a long synthesised sound (a music
// loop) never stalls a frame. Clips rendered here are the same shared clips the cache hands out.
class ClipRenderer {
  public:
    ClipRenderer();
    ~ClipRenderer();
    ClipRenderer(const ClipRenderer&) = delete;
    ClipRenderer& operator=(const ClipRenderer&) = delete;

    // Queues the clip unless it is rendered already; AudioClip::rendered() tells when it is done.
    void Queue(AudioClipPtr clip);

  private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<AudioClipPtr> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
