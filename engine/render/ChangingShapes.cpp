#include "engine/render/ChangingShapes.h"

#include <functional>
#include <string>

namespace engine {

bool ChangingShapes::WorthAMask(std::string_view owner, size_t shape) {
    const size_t ownerHash = std::hash<std::string_view>()(owner);
    Owner& o = owners_[ownerHash];
    if (o.last != frame_) {
        o.before = o.last;
        o.last = frame_;
    }
    auto [seen, added] = shapes_.try_emplace(shape ^ (ownerHash * 0x9E3779B97F4A7C15ULL), frame_);
    const bool metLastFrame = !added && seen->second == frame_ - 1;
    seen->second = frame_;
    return o.before != frame_ - 1 || metLastFrame;
}

void ChangingShapes::EndFrame() {
    ++frame_;
    // Only the last two frames matter; what is older goes now and then, not every frame.
    if (frame_ % 60 != 0) return;
    std::erase_if(owners_, [this](const auto& item) { return item.second.last < frame_ - 1; });
    std::erase_if(shapes_, [this](const auto& item) { return item.second < frame_ - 1; });
}

}  // namespace engine
