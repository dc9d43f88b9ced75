#pragma once
#include <functional>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

// Moves a Vector3 value through a list of offsets from its start value and back to the start: the
// shakes and punches. The eased fraction picks the place along the list (equal time per offset);
// between two offsets the value moves in a straight line. The last offset should be zero, so the value
// ends where it began; Tweens::ShakePosition and friends build such lists.
class OffsetTween : public Tween {
  public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(Vector3)>;

    // Prefer the Tweens factories: they register the tween with the engine.
    OffsetTween(Getter getter, Setter setter, std::vector<Vector3> offsets, float duration);

    const std::vector<Vector3>& offsets() const { return offsets_; }

  protected:
    void Startup() override;
    void Render(float fraction, int completedLoops, bool backwards, bool fireCallbacks) override;

  private:
    Getter getter_;
    Setter setter_;
    std::vector<Vector3> offsets_;  // offsets_[0] is the start (zero)
    Vector3 start_{};
};

}  // namespace engine::tween
