#pragma once
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSequence.h"

namespace engine {
class Rigidbody2D;
class Transform;
namespace fui {
class GObject;
}
}  // namespace engine

class TWAction;
using TWActionPtr = std::shared_ptr<TWAction>;

// A tween action: a plain description of an animation (move, scale, fade, a sequence ...) that `tw`
// turns into a tween of the engine's tween engine on a UI object, a transform or a physics body. An
// action may be run many times on different targets; running it does not change it.
//
// ApplyTween answers nullptr where the action has no meaning for the kind of target (a rotate-to on a
// transform, a 3D curve on a UI object); the base physics-body form is a dummy tween lasting the
// action's duration.
class TWAction : public std::enable_shared_from_this<TWAction> {
  public:
    explicit TWAction(float duration) : _duration(duration) {}
    virtual ~TWAction() = default;

    TWActionPtr SetLoop(int loop);
    TWActionPtr SetDelay(float delay);
    TWActionPtr SetEase(engine::tween::Ease ease);

    virtual engine::tween::TweenPtr ApplyTween(engine::fui::GObject* target) = 0;
    virtual engine::tween::TweenPtr ApplyTween(engine::Rigidbody2D* target);
    virtual engine::tween::TweenPtr ApplyTween(engine::Transform* target) = 0;
    // How the action joins a sequence: the base appends its tween.
    virtual void ApplySequence(const engine::tween::SequencePtr& sequence,
                               const engine::tween::TweenPtr& tween);

    float duration() const { return _duration; }
    engine::tween::Ease ease() const { return _ease; }
    int loop() const { return _loop; }
    float delay() const { return _delay; }

  protected:
    // The action's delay, ease and loops on a tween (answers it; nullptr passes through).
    engine::tween::TweenPtr Settle(engine::tween::TweenPtr tween) const;
    // A tween that only lasts `seconds` (a float tween whose getter answers 0 and whose setter does nothing).
    static engine::tween::TweenPtr Dummy(float seconds);

    float _duration;
    engine::tween::Ease _ease = engine::tween::Ease::Linear;
    int _loop = 0;
    float _delay = 0;
};
