/*
 * Turns a UI object's rotation, or one local Euler angle of a transform, with a float tween. The
 * virtual relative() and transformAxis() let the subclasses share this code by choosing between
 * "to" and "by" and picking the angle. Getters and setters look the target up through a handle on
 * each call, so a vanished one reads as 0.
 */
#include "framework/tween/TWRotate.h"

#include "engine/tween/Tweens.h"
#include "framework/tween/TWTarget.h"

using namespace engine;
using namespace engine::tween;

TweenPtr TWRotateTo::ApplyTween(fui::GObject* target) {
    TWUiTarget ui(target);
    auto tween = Tweens::To<float>([ui] { return ui.get() ? ui.get()->rotation() : 0.0f; },
                                   [ui](float r) {
                                       if (fui::GObject* o = ui.get()) o->SetRotation(r);
                                   },
                                   _rotation, _duration);
    tween->SetRelative(relative());
    return Settle(tween);
}

TweenPtr TWRotateTo::ApplyTween(Transform* target) {
    const int axis = transformAxis();
    // Without an axis there is no tween, which tw::RunTween reports as an error.
    return axis < 0 ? nullptr : EulerTween(target, axis);
}

TweenPtr TWRotateTo::EulerTween(Transform* target, int axis) {
    TWTransformTarget t(target);
    auto tween = Tweens::To<float>(
        [t, axis] {
            if (!t.get()) return 0.0f;
            const Vector3 e = t.get()->localEulerAngles();
            return axis == 0 ? e.x : axis == 1 ? e.y : e.z;
        },
        [t, axis](float v) {
            Transform* tr = t.get();
            if (!tr) return;
            // Read anew on every step, so the other two angles keep changes made elsewhere
            // meanwhile.
            Vector3 e = tr->localEulerAngles();
            (axis == 0 ? e.x : axis == 1 ? e.y : e.z) = v;
            tr->SetLocalEulerAngles(e);
        },
        _rotation, _duration);
    tween->SetRelative(relative())->SetTarget(target);
    return Settle(tween);
}
