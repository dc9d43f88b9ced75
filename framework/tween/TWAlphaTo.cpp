/*
 * Fades a UI object through a handle that is tested on each read and write, so once it yields null
 * the tween reads 0 and writes nothing; on a transform only the time passes.
 */
#include "framework/tween/TWAlphaTo.h"

#include "engine/tween/Tweens.h"
#include "framework/tween/TWTarget.h"

using namespace engine;
using namespace engine::tween;

TweenPtr TWAlphaTo::ApplyTween(fui::GObject* target) {
    TWUiTarget ui(target);
    auto tween = Tweens::To<float>([ui] { return ui.get() ? ui.get()->alpha() : 0.0f; },
                                   [ui](float a) {
                                       if (fui::GObject* o = ui.get()) o->SetAlpha(a);
                                   },
                                   _alpha, _duration);
    return Settle(tween);
}

TweenPtr TWAlphaTo::ApplyTween(Transform* target) {
    TweenPtr tween = Dummy(_duration);
    tween->SetTarget(target);
    return Settle(tween);
}
