/*
 * Scales a target with a vector tween, two components for a UI object and three for a transform.
 * TWScaleBy reuses both forms through relative(), which makes the value an offset: 0.5 on a scale
 * of 1 ends at 1.5. The lambdas hold a handle and copied values, not the action.
 */
#include "framework/tween/TWScale.h"

#include "engine/tween/Tweens.h"
#include "framework/tween/TWTarget.h"

using namespace engine;
using namespace engine::tween;

TweenPtr TWScaleTo::ApplyTween(fui::GObject* target) {
    TWUiTarget ui(target);
    auto tween = Tweens::To<Vector2>(
        [ui] {
            fui::GObject* o = ui.get();
            return o ? Vector2{o->scaleX(), o->scaleY()} : Vector2{};
        },
        [ui](Vector2 s) {
            if (fui::GObject* o = ui.get()) o->SetScale(s.x, s.y);
        },
        Vector2{_scale.x, _scale.y}, _duration);
    tween->SetRelative(relative());
    return Settle(tween);
}

TweenPtr TWScaleTo::ApplyTween(Transform* target) {
    TWTransformTarget t(target);
    const bool scaleZ = isScaleZ;
    auto tween = Tweens::To<Vector3>([t] { return t.get() ? t.get()->localScale() : Vector3{}; },
                                     [t, scaleZ](Vector3 s) {
                                         Transform* tr = t.get();
                                         if (!tr) return;
                                         // The tween still computes a z; it is replaced by the
                                         // current one on each step, so z stays free for other
                                         // code to change.
                                         if (!scaleZ) s.z = tr->localScale().z;
                                         tr->SetLocalScale(s);
                                     },
                                     _scale, _duration);
    tween->SetRelative(relative())->SetTarget(target);
    return Settle(tween);
}
