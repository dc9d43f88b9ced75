/*
 * Builds the ready-made tweens for transforms, shakes, punches, paths and delayed calls, and
 * passes the control calls on to the current TweenModule. Transform factories pair a small get and
 * set function with a handle to the transform, then hand both to a value tween or an offset tween.
 * Shakes and punches work out their whole list of offsets up front and end it with zero, so the
 * value comes back to where it began. A missing transform is logged and still yields a tween
 * object, so callers can chain settings without a null check.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"

namespace engine::tween {

namespace {

// Getter and setter of one transform property, through a handle so that a stale transform is never touched.
template <class T>
std::pair<std::function<T()>, std::function<void(T)>> Property(Transform* transform, T (*get)(Transform&),
                                                               void (*set)(Transform&, T)) {
    // Both functions hold the handle and not the raw pointer. Once the transform is gone, the
    // getter answers T{} and the setter does nothing.
    Ref<Transform> ref(transform);
    return {[ref, get]() {
                Transform* t = ref.get();
                return t ? get(*t) : T{};
            },
            [ref, set](T value) {
                if (Transform* t = ref.get()) set(*t, value);
            }};
}

template <class T>
std::shared_ptr<ValueTween<T>> TransformTween(const char* factory, Transform* transform, T (*get)(Transform&),
                                              void (*set)(Transform&, T), T end, float duration) {
    if (!transform) {
        Log::Error(std::string("Tweens::") + factory + ": no transform given; the tween does nothing");
        // The empty getter and setter leave the tween with nothing to read or write, but the
        // caller still gets an object to chain on.
        return Tweens::To<T>(nullptr, nullptr, end, duration);
    }
    auto [getter, setter] = Property<T>(transform, get, set);
    auto tween = Tweens::To<T>(std::move(getter), std::move(setter), end, duration);
    // The target is the transform itself, so Tweens::Kill and IsTweening find this tween by the
    // Transform pointer and not by a pointer to its GameObject.
    tween->SetTarget(transform);
    return tween;
}

std::shared_ptr<OffsetTween> MakeOffsetTween(const char* factory, Transform* transform,
                                             Vector3 (*get)(Transform&), void (*set)(Transform&, Vector3),
                                             std::vector<Vector3> offsets, float duration) {
    // Declared ahead of the branches because both of them produce a tween, and both kinds are
    // registered below.
    std::shared_ptr<OffsetTween> tween;
    if (!transform) {
        Log::Error(std::string("Tweens::") + factory + ": no transform given; the tween does nothing");
        tween = std::make_shared<OffsetTween>(nullptr, nullptr, std::move(offsets), duration);
    } else {
        auto [getter, setter] = Property<Vector3>(transform, get, set);
        tween =
            std::make_shared<OffsetTween>(std::move(getter), std::move(setter), std::move(offsets), duration);
        tween->SetTarget(transform);
    }
    TweenModule::Current().Add(tween);
    return tween;
}

int OffsetCount(float duration, int vibrato) {
    // vibrato counts offsets per second, and the product is cut to a whole number: 10 over 0.5
    // seconds gives 5, and 10 over 0.25 seconds gives 2. The minimum of 2 leaves room for one real
    // offset and the closing zero, and it keeps the count - 1 divisors in the callers from being
    // zero. A negative vibrato counts as 0.
    return std::max(2, static_cast<int>(static_cast<float>(std::max(0, vibrato)) * duration));
}

Vector3 RandomDirection() {
    for (int attempt = 0; attempt < 8; ++attempt) {
        Vector3 v{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
        // Vectors shorter than about 0.01 are drawn again, since normalizing them would give a
        // poor direction or none. After eight tries the fixed direction below is used, so the loop
        // is sure to end.
        if (v.sqrMagnitude() > 1e-4f) return v.normalized();
    }
    return Vector3::right();
}

// Points to shake through: each one turned from the reverse of the last by up to `randomness` degrees,
// weaker step by step with `fadeOut`, the last one back at the start. Flat (2D) unless z has a strength.
std::vector<Vector3> ShakeOffsets(float duration, Vector3 strength, int vibrato, float randomness,
                                  bool fadeOut) {
    const int count = OffsetCount(duration, vibrato);
    std::vector<Vector3> offsets;
    offsets.reserve(count);
    // An exact zero in z selects the flat shake, which tracks one angle; otherwise a 3D direction
    // is carried from step to step.
    const bool flat = strength.z == 0;
    float angle = Random::Range(0.0f, 360.0f);
    Vector3 direction = flat ? Vector3{} : RandomDirection();
    for (int i = 0; i < count - 1; ++i) {
        // With a count of 5 and fadeOut, the four shares are 1, 0.75, 0.5 and 0.25, and the zero
        // added after the loop finishes the fade.
        const float strengthShare =
            fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count - 1) : 1.0f;
        if (flat) {
            // Subtracting 180 turns to the opposite side before the random part is added. From 30
            // degrees with a randomness of 90, the next angle lies between -240 and -60. A
            // randomness of 0 shakes back and forth along one line.
            if (i > 0) angle = angle - 180.0f + Random::Range(-randomness, randomness);
            direction = {std::cos(angle * Mathf::Deg2Rad), std::sin(angle * Mathf::Deg2Rad), 0};
        } else if (i > 0) {
            // The limit applies to each of the three axes separately. The result is normalized
            // again so that rounding does not build up in its length over many steps.
            const Quaternion turn = Quaternion::Euler(Random::Range(-randomness, randomness),
                                                      Random::Range(-randomness, randomness),
                                                      Random::Range(-randomness, randomness));
            direction = (turn * -direction).normalized();
        }
        // Strength is applied per axis after the direction is chosen, so an axis with no strength
        // stays still. The direction itself keeps its unit length for the next turn.
        offsets.push_back(Vector3::Scale(direction, strength) * strengthShare);
    }
    offsets.push_back(Vector3::zero());
    return offsets;
}

// Swings towards the punch and back past the start, each weaker, the last one back at the start.
std::vector<Vector3> PunchOffsets(Vector3 punch, float duration, int vibrato, float elasticity) {
    const int count = OffsetCount(duration, vibrato);
    // The limit of 1 keeps a backward swing from exceeding its faded share of the punch; 0 makes
    // the backward swings stop at the start.
    elasticity = Mathf::Clamp01(elasticity);
    std::vector<Vector3> offsets;
    offsets.reserve(count);
    for (int i = 0; i < count - 1; ++i) {
        // For a punch of 10, a count of 5 and an elasticity of 0.5, the offsets are 10, -3.75, 5,
        // -1.25 and 0. Odd steps swing back, scaled by both elasticity and share, while even steps
        // swing forward, scaled by share alone.
        const float share = 1.0f - static_cast<float>(i) / static_cast<float>(count - 1);
        if (i == 0)
            offsets.push_back(punch);
        else if (i % 2 == 1)
            offsets.push_back(-punch * (elasticity * share));
        else
            offsets.push_back(punch * share);
    }
    offsets.push_back(Vector3::zero());
    return offsets;
}

Vector3 GetPosition(Transform& t) {
    return t.position();
}
void SetPosition(Transform& t, Vector3 v) {
    t.SetPosition(v);
}
Vector3 GetLocalPosition(Transform& t) {
    return t.localPosition();
}
void SetLocalPosition(Transform& t, Vector3 v) {
    t.SetLocalPosition(v);
}
Vector3 GetLocalScale(Transform& t) {
    return t.localScale();
}
void SetLocalScale(Transform& t, Vector3 v) {
    t.SetLocalScale(v);
}
float GetX(Transform& t) {
    return t.position().x;
}
// The position is read afresh on each write and only x is replaced, so a MoveX and a MoveY tween
// can run on one transform together. The other single-axis setters work the same way.
void SetX(Transform& t, float x) {
    Vector3 p = t.position();
    p.x = x;
    t.SetPosition(p);
}
float GetY(Transform& t) {
    return t.position().y;
}
void SetY(Transform& t, float y) {
    Vector3 p = t.position();
    p.y = y;
    t.SetPosition(p);
}
float GetLocalX(Transform& t) {
    return t.localPosition().x;
}
void SetLocalX(Transform& t, float x) {
    Vector3 p = t.localPosition();
    p.x = x;
    t.SetLocalPosition(p);
}
float GetLocalY(Transform& t) {
    return t.localPosition().y;
}
void SetLocalY(Transform& t, float y) {
    Vector3 p = t.localPosition();
    p.y = y;
    t.SetLocalPosition(p);
}
float GetAngle(Transform& t) {
    return t.eulerAngles().z;
}
// The x and y angles are read back and kept, so only the turn about z changes.
void SetAngle(Transform& t, float z) {
    Vector3 e = t.eulerAngles();
    t.SetRotation(Quaternion::Euler(e.x, e.y, z));
}
float GetLocalAngle(Transform& t) {
    return t.localEulerAngles().z;
}
void SetLocalAngle(Transform& t, float z) {
    Vector3 e = t.localEulerAngles();
    t.SetLocalRotation(Quaternion::Euler(e.x, e.y, z));
}

// A "to" rotation takes the short way round; a relative one turns by exactly the amount given.
float RotationEnd(const float& start, const float& end, bool relative) {
    // DeltaAngle gives the signed shortest difference. From 350 to 10 it is 20, so the end becomes
    // 370 and the tween turns 20 degrees forward instead of 340 back. It also means that an
    // absolute 360 from 0 does not turn at all; a full turn needs a relative tween, where 360 from
    // 30 ends at 390.
    return relative ? start + end : start + Mathf::DeltaAngle(start, end);
}

std::shared_ptr<PathTween> MakePath(const char* factory, Transform* transform, std::vector<Vector3> waypoints,
                                    float duration, PathType type, PathSpace space) {
    if (!transform)
        Log::Error(std::string("Tweens::") + factory + ": no transform given; the tween does nothing");
    auto tween = std::make_shared<PathTween>(transform, std::move(waypoints), duration, type, space);
    // Without a transform there is no target to set, but the tween is still registered and
    // returned.
    if (transform) tween->SetTarget(transform);
    TweenModule::Current().Add(tween);
    return tween;
}

}  // namespace

// Moves in world space; MoveLocal does the same relative to the parent.
std::shared_ptr<ValueTween<Vector3>> Tweens::Move(Transform* transform, Vector3 to, float duration) {
    return TransformTween<Vector3>("Move", transform, GetPosition, SetPosition, to, duration);
}
std::shared_ptr<ValueTween<float>> Tweens::MoveX(Transform* transform, float x, float duration) {
    return TransformTween<float>("MoveX", transform, GetX, SetX, x, duration);
}
std::shared_ptr<ValueTween<float>> Tweens::MoveY(Transform* transform, float y, float duration) {
    return TransformTween<float>("MoveY", transform, GetY, SetY, y, duration);
}
std::shared_ptr<ValueTween<Vector3>> Tweens::MoveLocal(Transform* transform, Vector3 to, float duration) {
    return TransformTween<Vector3>("MoveLocal", transform, GetLocalPosition, SetLocalPosition, to, duration);
}
std::shared_ptr<ValueTween<float>> Tweens::MoveLocalX(Transform* transform, float x, float duration) {
    return TransformTween<float>("MoveLocalX", transform, GetLocalX, SetLocalX, x, duration);
}
std::shared_ptr<ValueTween<float>> Tweens::MoveLocalY(Transform* transform, float y, float duration) {
    return TransformTween<float>("MoveLocalY", transform, GetLocalY, SetLocalY, y, duration);
}
std::shared_ptr<ValueTween<Vector3>> Tweens::Scale(Transform* transform, Vector3 to, float duration) {
    return TransformTween<Vector3>("Scale", transform, GetLocalScale, SetLocalScale, to, duration);
}
std::shared_ptr<ValueTween<Vector3>> Tweens::ScaleUniform(Transform* transform, float to, float duration) {
    return TransformTween<Vector3>("ScaleUniform", transform, GetLocalScale, SetLocalScale,
                                   Vector3{to, to, to}, duration);
}
std::shared_ptr<ValueTween<float>> Tweens::Rotate(Transform* transform, float zDegrees, float duration) {
    auto tween = TransformTween<float>("Rotate", transform, GetAngle, SetAngle, zDegrees, duration);
    // The short way round depends on the start angle, so the end is left to a rule that receives
    // the start value and is not worked out here.
    tween->SetEndRule(RotationEnd);
    return tween;
}
std::shared_ptr<ValueTween<float>> Tweens::RotateLocal(Transform* transform, float zDegrees, float duration) {
    auto tween =
        TransformTween<float>("RotateLocal", transform, GetLocalAngle, SetLocalAngle, zDegrees, duration);
    tween->SetEndRule(RotationEnd);
    return tween;
}

// The random offsets are drawn once, when this factory is called, and not while the tween plays.
// They apply to the local position, so a moving parent carries the shake along.
std::shared_ptr<OffsetTween> Tweens::ShakePosition(Transform* transform, float duration, Vector3 strength,
                                                   int vibrato, float randomness, bool fadeOut) {
    return MakeOffsetTween("ShakePosition", transform, GetLocalPosition, SetLocalPosition,
                           ShakeOffsets(duration, strength, vibrato, randomness, fadeOut), duration);
}
// A strength other than zero reaches z as well, which makes the shake 3D. For a shake in the
// plane, use the Vector3 overload with z at 0.
std::shared_ptr<OffsetTween> Tweens::ShakePosition(Transform* transform, float duration, float strength,
                                                   int vibrato, float randomness, bool fadeOut) {
    return ShakePosition(transform, duration, Vector3{strength, strength, strength}, vibrato, randomness,
                         fadeOut);
}
// No target is set here, because the accessors could belong to anything. Unless the caller adds
// one with SetTarget, Kill by target does not find this tween, and whatever the accessors refer to
// must stay valid while it plays.
std::shared_ptr<OffsetTween> Tweens::Shake(OffsetTween::Getter getter, OffsetTween::Setter setter,
                                           float duration, Vector3 strength, int vibrato, float randomness,
                                           bool fadeOut) {
    auto tween = std::make_shared<OffsetTween>(std::move(getter), std::move(setter),
                                               ShakeOffsets(duration, strength, vibrato, randomness, fadeOut),
                                               duration);
    TweenModule::Current().Add(tween);
    return tween;
}
// Strength is added to the local scale in scale units: 0.5 on an axis whose scale is 2 can reach
// 2.5 or 1.5.
std::shared_ptr<OffsetTween> Tweens::ShakeScale(Transform* transform, float duration, Vector3 strength,
                                                int vibrato, float randomness, bool fadeOut) {
    return MakeOffsetTween("ShakeScale", transform, GetLocalScale, SetLocalScale,
                           ShakeOffsets(duration, strength, vibrato, randomness, fadeOut), duration);
}
std::shared_ptr<OffsetTween> Tweens::PunchPosition(Transform* transform, Vector3 punch, float duration,
                                                   int vibrato, float elasticity) {
    return MakeOffsetTween("PunchPosition", transform, GetLocalPosition, SetLocalPosition,
                           PunchOffsets(punch, duration, vibrato, elasticity), duration);
}
// The punch is an offset from the current local scale and not a scale to reach.
std::shared_ptr<OffsetTween> Tweens::PunchScale(Transform* transform, Vector3 punch, float duration,
                                                int vibrato, float elasticity) {
    return MakeOffsetTween("PunchScale", transform, GetLocalScale, SetLocalScale,
                           PunchOffsets(punch, duration, vibrato, elasticity), duration);
}

std::shared_ptr<PathTween> Tweens::Path(Transform* transform, std::vector<Vector3> waypoints, float duration,
                                        PathType type) {
    return MakePath("Path", transform, std::move(waypoints), duration, type, PathSpace::World);
}
std::shared_ptr<PathTween> Tweens::LocalPath(Transform* transform, std::vector<Vector3> waypoints,
                                             float duration, PathType type) {
    return MakePath("LocalPath", transform, std::move(waypoints), duration, type, PathSpace::Local);
}

// The sequence is registered while still empty, so it has to be filled before its first step,
// after which changes are refused.
SequencePtr Tweens::Sequence() {
    auto sequence = std::make_shared<TweenSequence>();
    TweenModule::Current().Add(sequence);
    return sequence;
}

// A tween with no getter or setter serves as a plain timer, and its completion runs the callback.
// It has no target, so it is not tied to the life of an object unless the caller sets one; a
// callback that uses an object must allow for that.
TweenPtr Tweens::DelayedCall(float seconds, TweenCallback callback) {
    return To<float>(nullptr, nullptr, 0.0f, seconds)->SetEase(Ease::Linear)->OnComplete(std::move(callback));
}

// This and the calls below act on the module of the current World, so they do not reach tweens
// registered with another World's module.
int Tweens::Kill(const Object* target, bool complete) {
    return TweenModule::Current().Kill(target, complete);
}
int Tweens::KillAll(bool complete) {
    return TweenModule::Current().KillAll(complete);
}
int Tweens::CompleteAll() {
    return TweenModule::Current().CompleteAll();
}
int Tweens::KillById(std::string_view id, bool complete) {
    return TweenModule::Current().KillById(id, complete);
}
bool Tweens::IsTweening(const Object* target) {
    return TweenModule::Current().IsTweening(target);
}
// Moves only tweens set to the Manual clock, which the module's frame step leaves alone.
void Tweens::ManualUpdate(float seconds) {
    TweenModule::Current().ManualUpdate(seconds);
}
int Tweens::ActiveCount() {
    return TweenModule::Current().ActiveCount();
}

}  // namespace engine::tween
