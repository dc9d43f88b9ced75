#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

// A content component that animates its own transform when it starts: "move" (world position to `to`),
// "scale" (local scale to `to`), "rotate" (z rotation to `to.z` degrees), "path" (along `path`, of
// `pathType` "Linear" or "CubicBezier", turned along it when `lookAt` is "right" or "up"), "shake" (local
// position, strength `to`) or "punch" (local position towards `to`). With `log`, each finished loop writes
// "demo: tween completed at t=" and the engine time.
class TweenPlayer : public Component {
  public:
    enum class Kind { Move, Scale, Rotate, Path, Shake, Punch };

    Kind kind = Kind::Move;
    Vector3 to{};
    std::vector<Vector3> path;
    PathType pathType = PathType::Linear;
    PathLookAxis lookAt = PathLookAxis::None;
    float duration = 1;
    Ease ease = kDefaultEase;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    float delay = 0;
    bool relative = false;
    bool unscaled = false;
    bool log = false;

    void Start() override;
    void OnDestroy() override;

    // The tween it started; empty before Start.
    const TweenPtr& tween() const { return tween_; }

  private:
    TweenPtr MakeTween();

    TweenPtr tween_;
};

}  // namespace engine::tween
