#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/OffsetTween.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenModule.h"
#include "engine/tween/TweenSequence.h"
#include "engine/tween/ValueTween.h"

namespace engine::tween {

// The factories of tweens and the operations on all tweens of the current World. Every factory answers
// a tween that is already playing (it first moves in this frame's tween step), with the default ease
// Out-Quad, no delay, one loop, the Scaled clock and autokill. Transform shortcuts set the transform as
// the tween's target, so the tween dies with its object. A null transform is reported and answers a tween
// that does nothing for its duration.
class Tweens {
  public:
    template <class T>
    using Getter = std::function<T()>;
    template <class T>
    using Setter = std::function<void(T)>;

    // A tween of any value through a getter and a setter; T is float, int64_t, Vector2, Vector3 or Color
    // (taken from `end`). Set a target when the setter touches a scene object.
    template <class T>
    static std::shared_ptr<ValueTween<T>> To(std::type_identity_t<Getter<T>> getter,
                                             std::type_identity_t<Setter<T>> setter, T end, float duration) {
        static_assert(std::is_same_v<T, float> || std::is_same_v<T, int64_t> || std::is_same_v<T, Vector2> ||
                          std::is_same_v<T, Vector3> || std::is_same_v<T, Color>,
                      "tweens run float, int64_t, Vector2, Vector3 or Color values");
        auto tween = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration);
        TweenModule::Current().Add(tween);
        return tween;
    }

    // World position.
    static std::shared_ptr<ValueTween<Vector3>> Move(Transform* transform, Vector3 to, float duration);
    static std::shared_ptr<ValueTween<float>> MoveX(Transform* transform, float x, float duration);
    static std::shared_ptr<ValueTween<float>> MoveY(Transform* transform, float y, float duration);
    // Local position.
    static std::shared_ptr<ValueTween<Vector3>> MoveLocal(Transform* transform, Vector3 to, float duration);
    static std::shared_ptr<ValueTween<float>> MoveLocalX(Transform* transform, float x, float duration);
    static std::shared_ptr<ValueTween<float>> MoveLocalY(Transform* transform, float y, float duration);
    // Local scale.
    static std::shared_ptr<ValueTween<Vector3>> Scale(Transform* transform, Vector3 to, float duration);
    static std::shared_ptr<ValueTween<Vector3>> ScaleUniform(Transform* transform, float to, float duration);
    // Rotation about z in degrees (world, or local), the short way round; relative turns by exactly
    // `zDegrees` (720 spins twice).
    static std::shared_ptr<ValueTween<float>> Rotate(Transform* transform, float zDegrees, float duration);
    static std::shared_ptr<ValueTween<float>> RotateLocal(Transform* transform, float zDegrees,
                                                          float duration);

    // Shakes the local position (or scale) around its start with `strength` per axis (an axis of strength 0
    // stays still): about `vibrato` direction changes per second, each turned up to `randomness` degrees
    // off the reverse of the last, fading to nothing with `fadeOut`. Ends at the start value. Draws from
    // engine::Random, so seeded runs repeat.
    static std::shared_ptr<OffsetTween> ShakePosition(Transform* transform, float duration, Vector3 strength,
                                                      int vibrato = 10, float randomness = 90,
                                                      bool fadeOut = true);
    static std::shared_ptr<OffsetTween> ShakePosition(Transform* transform, float duration,
                                                      float strength = 1, int vibrato = 10,
                                                      float randomness = 90, bool fadeOut = true);
    // The same shake of any Vector3 value read and written through a getter and a setter (UI objects).
    static std::shared_ptr<OffsetTween> Shake(OffsetTween::Getter getter, OffsetTween::Setter setter,
                                              float duration, Vector3 strength, int vibrato = 10,
                                              float randomness = 90, bool fadeOut = true);
    static std::shared_ptr<OffsetTween> ShakeScale(Transform* transform, float duration, Vector3 strength,
                                                   int vibrato = 10, float randomness = 90,
                                                   bool fadeOut = true);
    // Pushes the local position (or scale) towards `punch` and springs back and forth around the start,
    // `vibrato` swings per second, each swing back reaching `elasticity` (0..1) of the way; ends at the
    // start.
    static std::shared_ptr<OffsetTween> PunchPosition(Transform* transform, Vector3 punch, float duration,
                                                      int vibrato = 10, float elasticity = 1);
    static std::shared_ptr<OffsetTween> PunchScale(Transform* transform, Vector3 punch, float duration,
                                                   int vibrato = 10, float elasticity = 1);

    // The transform follows the path from where it is (see PathTween for the waypoint convention), in
    // world or local coordinates.
    static std::shared_ptr<PathTween> Path(Transform* transform, std::vector<Vector3> waypoints,
                                           float duration, PathType type = PathType::Linear);
    static std::shared_ptr<PathTween> LocalPath(Transform* transform, std::vector<Vector3> waypoints,
                                                float duration, PathType type = PathType::Linear);

    // An empty sequence, playing (see TweenSequence).
    static SequencePtr Sequence();
    // Calls `callback` after `seconds` on the tween clock (a tween without value; OnComplete is the call).
    static TweenPtr DelayedCall(float seconds, TweenCallback callback);

    // Operations on the current World's tweens; each answers how many tweens it affected.
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static int CompleteAll();
    static int KillById(std::string_view id, bool complete = false);
    static bool IsTweening(const Object* target);
    // Advances every Manual-clock tween by `seconds`.
    static void ManualUpdate(float seconds);
    static int ActiveCount();
};

}  // namespace engine::tween
