/*
 * Holds the timing settings that actions share and puts them on the tweens subclasses build. The
 * setters change the action itself and return it for chaining, which requires that a shared_ptr
 * already owns it.
 */
#include "framework/tween/TWAction.h"

#include "engine/tween/Tweens.h"
#include "framework/tween/tw.h"

using namespace engine::tween;

TWActionPtr TWAction::SetLoop(int loop) {
    _loop = loop;
    return shared_from_this();
}

TWActionPtr TWAction::SetDelay(float delay) {
    _delay = delay;
    return shared_from_this();
}

TWActionPtr TWAction::SetEase(Ease ease) {
    _ease = ease;
    return shared_from_this();
}

TweenPtr TWAction::ApplyTween(engine::Rigidbody2D*) {
    return Dummy(_duration);
}

void TWAction::ApplySequence(const SequencePtr& sequence, const TweenPtr& tween) {
    // An action with no meaning for the target gives nullptr and adds nothing to the sequence.
    if (tween) sequence->Append(tween);
}

TweenPtr TWAction::Settle(TweenPtr tween) const {
    if (!tween) return tween;
    tween->SetDelay(_delay);
    tween->SetEase(_ease);
    tween->SetLoops(_loop);
    return tween;
}

TweenPtr TWAction::Dummy(float seconds) {
    return Tweens::To<float>(tw::s_emptyFloatGetter, tw::s_emptyFloatSetter, 1.0f, seconds);
}
