#pragma once
#include <cstddef>
#include <string_view>
#include <unordered_map>

namespace engine {

// Tells shapes that change from frame to frame (a gauge filling, a burst growing, a wave) from steady
// ones, so that the former are tessellated instead of getting a new mask every frame that no later frame
// draws. A shape is worth a mask when its owner drew it the frame before too, or when nothing its owner
// drew the frame before was missing from the atlas: a shape that appears is rasterised at once.
class ChangingShapes {
  public:
    // Asked for a shape the atlas does not hold (`shape` is its key's hash): true when its mask is worth
    // making, false when it is one more step of a shape that changes every frame.
    bool WorthAMask(std::string_view owner, size_t shape);
    void EndFrame();

  private:
    struct Owner {
        long last = -2, before = -2;  // the last two frames with a shape missing from the atlas
    };
    std::unordered_map<size_t, Owner> owners_;
    std::unordered_map<size_t, long> shapes_;  // by owner and shape: the last frame it was missing
    long frame_ = 0;
};

}  // namespace engine
