/*
 * Shakes a target's position with the engine's shake tweens. A UI object goes through a getter and
 * setter over TWUiTarget with no strength in z, so its depth is not shaken, while a transform uses
 * the engine's own position shake on all three axes.
 */
#include "framework/tween/TWShake.h"

#include "engine/tween/Tweens.h"
#include "framework/tween/TWTarget.h"

using namespace engine;
using namespace engine::tween;

TweenPtr TWShake::ApplyTween(fui::GObject* target) {
    TWUiTarget ui(target);
    auto tween = Tweens::Shake([ui] { return ui.position(); }, [ui](Vector3 p) { ui.SetPosition(p); },
                               _duration, Vector3{_strength, _strength, 0}, _vibrato, _randomness, true);
    return Settle(tween);
}

TweenPtr TWShake::ApplyTween(Transform* target) {
    auto tween = Tweens::ShakePosition(target, _duration, Vector3{_strength, _strength, _strength}, _vibrato,
                                       _randomness, true);
    return Settle(tween);
}
