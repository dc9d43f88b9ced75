/*
 * Builds animation descriptions and turns them into running tweens that can be found again by
 * target. A factory returns a shared action, a RunTween or RunTweenX overload takes it with a
 * target and hands back the tween, and StopAllTween, ClearAllTween and CountOf work on what is
 * registered. The registry is static, so the whole program shares it. Tweens on the engine's clock
 * are kept as plain TweenPtr lists, while those on the framework's clock are wrapped in NodeX.
 * Only that second group depends on UpdateTweenX being called.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/fui/EventListener.h"
#include "engine/tween/Ease.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/Tween.h"
#include "framework/tween/TWAction.h"
#include "framework/tween/TWAlphaTo.h"
#include "framework/tween/TWBezier.h"
#include "framework/tween/TWMove.h"
#include "framework/tween/TWPath.h"
#include "framework/tween/TWRotate.h"
#include "framework/tween/TWScale.h"
#include "framework/tween/TWSequence.h"
#include "framework/tween/TWShake.h"
#include "framework/tween/TWText.h"

// The framework's small language of animations. Describe an animation as an action and run it on a
// target:
//
//   tw::RunTween(panel, tw::Sequence(tw::ScaleTo(0.2f, 1.2f, Ease::OutBack), tw::Delay(0.5f),
//                                    tw::SeqCallback([] { ... }), tw::RemoveSelf(0)));
//
// RunTween plays on the engine's clock; RunTweenX on the framework's clock, which moves only when the
// framework calls UpdateTweenX (once per frame, from the framework player). Every running tween is
// registered per target, so StopAllTween(target) or ClearAllTween() kill them (kill: stop without
// completing), and a UI object's tweens die with its disposal; transform and body tweens die with
// their object. An action with no tween for the target's kind (a rotate-to on a transform) is a caller
// error: it is logged and answers nullptr.
class tw {
  public:
    using Ease = engine::tween::Ease;
    using TweenPtr = engine::tween::TweenPtr;
    using GObject = engine::fui::GObject;
    static constexpr Ease kLinear = Ease::Linear;

    // --- factories ---
    static std::shared_ptr<TWMoveTo> MoveTo(float duration, float x, float y, Ease ease = kLinear);
    // The argument types pick the overload: after x and y, an Ease selects the two-axis form and
    // another number selects the form with z. MoveBy follows the same scheme.
    static std::shared_ptr<TWMoveTo> MoveTo(float duration, engine::Vector2 position, Ease ease = kLinear);
    static std::shared_ptr<TWMoveTo> MoveTo(float duration, float x, float y, float z, Ease ease = kLinear);
    static std::shared_ptr<TWMoveBy> MoveBy(float duration, float x, float y, Ease ease = kLinear);
    static std::shared_ptr<TWMoveBy> MoveBy(float duration, engine::Vector2 offset, Ease ease = kLinear);
    static std::shared_ptr<TWMoveBy> MoveBy(float duration, float x, float y, float z, Ease ease = kLinear);
    // X, Y and Z all return the same class, so the axis is carried as data in the action and code
    // that receives one can't tell the axis from its type.
    static std::shared_ptr<TWMoveAxisTo> MoveToX(float duration, float value, Ease ease = kLinear);
    static std::shared_ptr<TWMoveAxisTo> MoveToY(float duration, float value, Ease ease = kLinear);
    static std::shared_ptr<TWMoveAxisTo> MoveToZ(float duration, float value, Ease ease = kLinear);
    static std::shared_ptr<TWMoveAxisBy> MoveByX(float duration, float value, Ease ease = kLinear);
    static std::shared_ptr<TWMoveAxisBy> MoveByY(float duration, float value, Ease ease = kLinear);
    static std::shared_ptr<TWMoveAxisBy> MoveByZ(float duration, float value, Ease ease = kLinear);
    // The third argument decides the meaning: ScaleTo(0.2f, 1.2f, Ease::OutBack) passes one scale
    // and an ease, while ScaleTo(0.2f, 1.2f, 2) passes scaleX 1.2 and scaleY 2 and leaves the ease
    // Linear.
    static std::shared_ptr<TWScaleTo> ScaleTo(float duration, float scale, Ease ease = kLinear);
    static std::shared_ptr<TWScaleTo> ScaleTo(float duration, float scaleX, float scaleY,
                                              Ease ease = kLinear);
    static std::shared_ptr<TWScaleTo> ScaleTo(float duration, engine::Vector2 scale, Ease ease = kLinear);
    static std::shared_ptr<TWScaleTo> ScaleTo(float duration, float scaleX, float scaleY, float scaleZ,
                                              Ease ease = kLinear);
    static std::shared_ptr<TWScaleBy> ScaleBy(float duration, float scale, Ease ease = kLinear);
    static std::shared_ptr<TWScaleBy> ScaleBy(float duration, float scaleX, float scaleY,
                                              Ease ease = kLinear);
    static std::shared_ptr<TWScaleBy> ScaleBy(float duration, engine::Vector2 scale, Ease ease = kLinear);
    static std::shared_ptr<TWScaleBy> ScaleBy(float duration, float scaleX, float scaleY, float scaleZ,
                                              Ease ease = kLinear);
    static std::shared_ptr<TWRotateTo> RotateTo(float duration, float rotation, Ease ease = kLinear);
    static std::shared_ptr<TWRotateBy> RotateBy(float duration, float rotation, Ease ease = kLinear);
    // Unlike the single-axis moves, each rotation axis has its own class, and RotateTo returns yet
    // another one than RotateZTo.
    static std::shared_ptr<TWRotateXTo> RotateXTo(float duration, float rotation, Ease ease = kLinear);
    static std::shared_ptr<TWRotateXBy> RotateXBy(float duration, float rotation, Ease ease = kLinear);
    static std::shared_ptr<TWRotateYTo> RotateYTo(float duration, float rotation, Ease ease = kLinear);
    static std::shared_ptr<TWRotateYBy> RotateYBy(float duration, float rotation, Ease ease = kLinear);
    static std::shared_ptr<TWRotateZTo> RotateZTo(float duration, float rotation, Ease ease = kLinear);
    static std::shared_ptr<TWRotateZBy> RotateZBy(float duration, float rotation, Ease ease = kLinear);
    // An ease can be given only after an explicit strength, as in Shake(0.5f, 3, ease).
    static std::shared_ptr<TWShake> Shake(float duration, float strength = 3, Ease ease = kLinear);
    // The fade is Linear whatever `ease` says (SetEase changes it).
    static std::shared_ptr<TWAlphaTo> AlphaTo(float duration, float alpha, Ease ease = kLinear);
    // The shape arguments run length1, height1, length2, height2. They are all doubles, so
    // swapping two of them still compiles. Neither form has an ease parameter.
    static std::shared_ptr<TWBezierFromTo> BezierFromTo(float duration, double fromX, double fromY,
                                                        double toX, double toY, double length1,
                                                        double height1, double length2, double height2,
                                                        int dir);
    static std::shared_ptr<TWBezierFromToXZY> BezierFromTo(float duration, engine::Vector3 fromPos,
                                                           engine::Vector3 toPos, double length1,
                                                           double height1, double length2, double height2,
                                                           int dir);
    // The points are taken by value, so a caller that no longer needs its vector can move it in.
    // Defaults are positional: choosing a pathType means writing the ease first.
    static std::shared_ptr<TWPath> Path(
        float duration, std::vector<engine::Vector3> path, Ease ease = kLinear,
        engine::tween::PathType pathType = engine::tween::PathType::Linear,
        engine::tween::PathLookAxis pathMode = engine::tween::PathLookAxis::None, int resolution = 10,
        std::optional<engine::Color> gizmoColor = std::nullopt);
    // The ease comes last, so setting it means spelling out numberMode, prefix and suffix as well.
    static std::shared_ptr<TWTextIntFromTo> TextIntFromTo(float duration, int64_t fromValue, int64_t toValue,
                                                          NumberMode numberMode = NumberMode::Normal,
                                                          std::string prefix = "", std::string suffix = "",
                                                          Ease ease = kLinear);
    static std::shared_ptr<TWTextTemplateValueFromTo> TextTemplateValueFromTo(
        float duration, int64_t fromValue, int64_t toValue, std::string key, Ease ease = kLinear);
    static std::shared_ptr<TWNumberFromTo> NumberFromTo(float duration, float fromValue, float toValue,
                                                        std::function<void(float)> stepCallback,
                                                        Ease ease = kLinear);
    // The function is taken by value, here and in SeqCallback and NumberFromTo, but what it
    // captures by reference or raw pointer is not kept alive by that. Such objects must outlive
    // the last moment the callback can run.
    static std::shared_ptr<TWCallback> Callback(std::function<void()> callback);
    static std::shared_ptr<TWCallback> Callback(float duration, std::function<void()> callback);
    static std::shared_ptr<TWSeqCallback> SeqCallback(std::function<void()> callback);
    static std::shared_ptr<TWSeqCallback> SeqCallback(float duration, std::function<void()> callback);
    static std::shared_ptr<TWDelay> Delay(float duration);
    static std::shared_ptr<TWRemoveSelf> RemoveSelf(float duration);
    static std::shared_ptr<TWSequence> Sequence(std::vector<TWActionPtr> actions);
    // Lets a caller list actions of different classes without building a vector. A ready vector,
    // or a braced list, goes to the overload above, since a non-template wins when both fit
    // equally well.
    template <class... Actions>
    static std::shared_ptr<TWSequence> Sequence(Actions... actions) {
        // Each pointer is converted to the common TWActionPtr, in argument order, which is the
        // order in the vector. For the same overload reason this call reaches the vector form
        // instead of calling itself. With no arguments the vector is empty.
        return Sequence(std::vector<TWActionPtr>{TWActionPtr(std::move(actions))...});
    }

    // --- running and stopping ---
    static TweenPtr RunTween(GObject* target, const TWActionPtr& action);
    static TweenPtr RunTween(engine::Transform* target, const TWActionPtr& action);
    static TweenPtr RunTweenX(GObject* target, const TWActionPtr& action);
    static TweenPtr RunTweenX(engine::Transform* target, const TWActionPtr& action);
    // Bodies have an overload on the framework's clock only, and no StopAllTween or CountOf names
    // a body, so keep the returned tween if this one must be reached by itself.
    static TweenPtr RunTweenX(engine::Rigidbody2D* target, const TWActionPtr& action);
    static void StopAllTween(GObject* target);
    static void StopAllTween(engine::Transform* target);
    static void ClearAllTween();
    // Advances the framework clock's tweens by `dt` seconds.
    static void UpdateTweenX(float dt);

    // Registered tweens (for tools and tests).
    static int CountOf(const GObject* target);
    static int CountOf(const engine::Transform* target);
    static int CountX();

    // Being static objects with constructors, these two must not be used from another source
    // file's static initialisers, as the order between files is not fixed.
    static const std::function<float()> s_emptyFloatGetter;
    static const std::function<void(float)> s_emptyFloatSetter;

  private:
    // One tween of the framework's clock; `linked` is cleared when it leaves s_allTweenListX.
    struct NodeX {
        TweenPtr tween;
        // Nodes are held through shared pointers, so a holder that still has one after it was
        // unlinked can see that here instead of treating it as running.
        bool linked = true;
    };
    using NodeXPtr = std::shared_ptr<NodeX>;

    static void OnTargetRemovedFromStage(engine::fui::EventContext& event);
    static void OnTargetRemovedFromStageX(engine::fui::EventContext& event);
    static void OnTargetDisposed(engine::fui::EventContext& event);
    // The parameter is a reference: if it refers to an element of one of the vectors below,
    // erasing that element destroys the pointer being referred to. Pass a separate copy in that
    // case.
    static void UnlinkX(const NodeXPtr& node);
    static void CompactX();
    static void HookDisposal(GObject* target);
    // A target has one hook but may have tweens in both s_allTweenA and s_allTweenX. Detaching
    // while either still holds some would leave those without the disposal signal.
    static void UnhookDisposalIfUnused(GObject* target);

    // The key is a bare address and keeps nothing alive. An entry left behind after its object is
    // gone would be picked up by a new object created at the same address, so entries must go no
    // later than the object.
    static std::unordered_map<const GObject*, std::vector<TweenPtr>> s_allTweenA;
    static std::unordered_map<const GObject*, std::vector<NodeXPtr>> s_allTweenX;
    // Tween callbacks can start or stop other tweens. Adding to a vector may move its storage and
    // erasing shifts the later nodes, so a loop over this list must not hold iterators or
    // references across a callback.
    static std::vector<NodeXPtr> s_allTweenListX;
    // Transform-side lists use a 64-bit number as key where the UI maps use the object's address.
    // The value type tells the clock: NodeXPtr here, plain TweenPtr in s_allTweenB.
    static std::unordered_map<uint64_t, std::vector<NodeXPtr>> s_allTweenY;
    static std::unordered_map<uint64_t, std::vector<TweenPtr>> s_allTweenB;
    // The disposal hook of each UI target, so it is attached once and can be detached.
    struct DisposeHook {
        // Weak, so the hook does not prolong the target's life, and locking it shows whether there
        // is still an object to detach from, which the raw key cannot show.
        std::weak_ptr<GObject> target;
        engine::fui::ListenerId id = 0;
    };
    static std::unordered_map<const GObject*, DisposeHook> s_disposeHooks;
    // Being an int and not a flag like s_dirtyX, it can count a walk begun inside another.
    static int s_walkingX;
    static bool s_dirtyX;
};
