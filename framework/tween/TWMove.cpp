/*
 * Builds the tweens that move a UI object, a transform or a 2D body, either as a whole position or
 * along one axis. Each tween reads the current position through a target handle and writes through
 * the same handle, doing nothing once the handle yields null. Transforms are moved in local space,
 * while a body's z comes from its transform's world position. Each tween gets its relative flag
 * first and then passes through Settle for delay, ease and loops.
 */
#include "framework/tween/TWMove.h"

#include "engine/tween/Tweens.h"
#include "framework/tween/TWTarget.h"

using namespace engine;
using namespace engine::tween;

namespace {
// Returns a reference into the vector, so the same helper serves for reading and for writing one
// component.
float& Axis(Vector3& v, TWAxis axis) {
    return axis == TWAxis::X ? v.x : axis == TWAxis::Y ? v.y : v.z;
}
}  // namespace

TweenPtr TWMoveTo::ApplyTween(fui::GObject* target) {
    TWUiTarget ui(target);
    auto tween = Tweens::To<Vector3>([ui] { return ui.position(); }, [ui](Vector3 p) { ui.SetPosition(p); },
                                     _position, _duration);
    tween->SetRelative(relative());
    return Settle(tween);
}

TweenPtr TWMoveTo::ApplyTween(Transform* target) {
    TWTransformTarget t(target);
    // Copied into a local so that the lambdas capture the flag and not the action, which may then
    // be released while the tween runs.
    const bool moveZ = _isMoveZ;
    auto tween = Tweens::To<Vector3>([t] { return t.get() ? t.get()->localPosition() : Vector3{}; },
                                     [t, moveZ](Vector3 p) {
                                         Transform* tr = t.get();
                                         if (!tr) return;
                                         // Puts back the z the transform has at this step, not the
                                         // one at the start, so a z changed elsewhere during the
                                         // move is kept.
                                         if (!moveZ) p.z = tr->localPosition().z;
                                         tr->SetLocalPosition(p);
                                     },
                                     _position, _duration);
    tween->SetRelative(relative())->SetTarget(target);
    return Settle(tween);
}

TweenPtr TWMoveTo::ApplyTween(Rigidbody2D* target) {
    TWBodyTarget b(target);
    const bool moveZ = _isMoveZ;
    auto tween = Tweens::To<Vector3>(
        [b] {
            Rigidbody2D* body = b.get();
            if (!body) return Vector3{};
            // The body's own position has only x and y, so z is filled in from the transform to
            // make up the vector.
            const Vector2 p = body->position();
            return Vector3{p.x, p.y, body->transform()->position().z};
        },
        [b, moveZ](Vector3 p) {
            Rigidbody2D* body = b.get();
            if (!body) return;
            body->MovePosition({p.x, p.y});
            // MovePosition takes no z, so depth is written on the transform; x and y are read back
            // from there so that this write changes z alone.
            if (moveZ) {
                Vector3 at = body->transform()->position();
                body->transform()->SetPosition({at.x, at.y, p.z});
            }
        },
        _position, _duration);
    tween->SetRelative(relative())->SetTarget(target);
    return Settle(tween);
}

TweenPtr TWMoveAxisTo::ApplyTween(fui::GObject* target) {
    TWUiTarget ui(target);
    const TWAxis axis = _axis;
    auto tween = Tweens::To<float>(
        [ui, axis] {
            Vector3 p = ui.position();
            return Axis(p, axis);
        },
        [ui, axis](float v) {
            if (!ui.get()) return;
            // The whole position is read again at each step and only one component replaced. A
            // tween on x that writes 50 over (10, 20) gives (50, 20), so another tween can move y
            // at the same time.
            Vector3 p = ui.position();
            Axis(p, axis) = v;
            ui.SetPosition(p);
        },
        _value, _duration);
    tween->SetRelative(relative());
    return Settle(tween);
}

TweenPtr TWMoveAxisTo::ApplyTween(Transform* target) {
    TWTransformTarget t(target);
    const TWAxis axis = _axis;
    auto tween = Tweens::To<float>(
        [t, axis] {
            if (!t.get()) return 0.0f;
            Vector3 p = t.get()->localPosition();
            return Axis(p, axis);
        },
        [t, axis](float v) {
            Transform* tr = t.get();
            if (!tr) return;
            // As on a UI object, the fresh read keeps the other two axes as they are at this step.
            Vector3 p = tr->localPosition();
            Axis(p, axis) = v;
            tr->SetLocalPosition(p);
        },
        _value, _duration);
    tween->SetRelative(relative())->SetTarget(target);
    return Settle(tween);
}

TweenPtr TWMoveAxisTo::ApplyTween(Rigidbody2D* target) {
    TWBodyTarget b(target);
    const TWAxis axis = _axis;
    // Shared by the getter and the setter; the captured handle is copied with it, so each tests
    // the body for itself. A missing body reads as the zero vector.
    auto read = [b] {
        Rigidbody2D* body = b.get();
        if (!body) return Vector3{};
        const Vector2 p = body->position();
        return Vector3{p.x, p.y, body->transform()->position().z};
    };
    auto tween = Tweens::To<float>(
        [read, axis] {
            // Axis needs a variable to refer to, so the result of read() is stored before the
            // component is picked.
            Vector3 p = read();
            return Axis(p, axis);
        },
        [b, read, axis](float v) {
            Rigidbody2D* body = b.get();
            if (!body) return;
            Vector3 p = read();
            Axis(p, axis) = v;
            // For a z move this passes the body's own x and y, and the value itself is written on
            // the transform below.
            body->MovePosition({p.x, p.y});
            if (axis == TWAxis::Z)
                body->transform()->SetPosition(
                    {body->transform()->position().x, body->transform()->position().y, v});
        },
        _value, _duration);
    // A move "by" on a body is relative like on the other targets.
    tween->SetRelative(relative())->SetTarget(target);
    return Settle(tween);
}
