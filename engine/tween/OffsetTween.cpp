/*
 * Plays a list of offsets on top of a value read once at startup, writing start plus offset
 * through the setter on each render, so errors do not build up.
 */
#include "engine/tween/OffsetTween.h"

#include <algorithm>
#include <cmath>

namespace engine::tween {

OffsetTween::OffsetTween(Getter getter, Setter setter, std::vector<Vector3> offsets, float duration)
    : Tween(duration, kDefaultEase), getter_(std::move(getter)), setter_(std::move(setter)) {
    // The added zero makes n offsets into n steps.
    offsets_.reserve(offsets.size() + 1);
    offsets_.push_back(Vector3::zero());
    for (const Vector3& o : offsets) offsets_.push_back(o);
}

void OffsetTween::Startup() {
    start_ = getter_ ? getter_() : Vector3{};
}

void OffsetTween::Render(float fraction, int, bool, bool) {
    if (!setter_) return;
    const int steps = static_cast<int>(offsets_.size()) - 1;
    if (steps <= 0) return setter_(start_);
    // Elastic and Back eases leave [0, 1]; a shake cannot go past its ends.
    const float place = std::clamp(Evaluate(ease(), fraction), 0.0f, 1.0f) * static_cast<float>(steps);
    // With 4 steps, place 4 stays on index 3 with a remainder of 1, reaching the last offset
    // without reading past it.
    const int index = std::min(static_cast<int>(std::floor(place)), steps - 1);
    const Vector3 offset = Vector3::LerpUnclamped(offsets_[index], offsets_[index + 1], place - index);
    setter_(start_ + offset);
}

}  // namespace engine::tween
