/*
 * Builds tween actions, runs them on targets and keeps track of what is running so that it can be
 * stopped. RunTween files tweens that keep their own clock; RunTweenX switches them to the manual
 * clock and also puts them in one flat list that UpdateTweenX advances. A tween that ends takes
 * itself out of the lists through its kill callback. The bulk stops work the other way round: they
 * empty the lists first, then kill with that callback cleared. UI targets are keyed by address and
 * therefore carry a disposal hook, while transforms and bodies are keyed by instance id.
 */
#include "framework/tween/tw.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fui/GObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/scenes/SPlayer.h"

using namespace engine;
using engine::tween::TweenPtr;

const std::function<float()> tw::s_emptyFloatGetter = [] { return 0.0f; };
const std::function<void(float)> tw::s_emptyFloatSetter = [](float) {};

// The key is a bare address, so an entry must be gone before another object can take that address;
// the disposal hook sees to that.
std::unordered_map<const fui::GObject*, std::vector<TweenPtr>> tw::s_allTweenA;
std::unordered_map<const fui::GObject*, std::vector<tw::NodeXPtr>> tw::s_allTweenX;
// Holds the nodes of both s_allTweenX and s_allTweenY in starting order, which is the order they
// advance in. During a walk it may also hold nodes already unlinked.
std::vector<tw::NodeXPtr> tw::s_allTweenListX;
// Shared by transforms and physics bodies, under the instance id of whichever was passed to
// RunTweenX.
std::unordered_map<uint64_t, std::vector<tw::NodeXPtr>> tw::s_allTweenY;
std::unordered_map<uint64_t, std::vector<TweenPtr>> tw::s_allTweenB;
// One hook per UI object, serving both its s_allTweenA and s_allTweenX entries.
std::unordered_map<const fui::GObject*, tw::DisposeHook> tw::s_disposeHooks;
// A depth rather than a flag, because a tween callback may call UpdateTweenX again; the list may
// be compacted only when the outermost walk has ended.
int tw::s_walkingX = 0;
bool tw::s_dirtyX = false;

namespace {
using Ease = engine::tween::Ease;

// Returns the concrete type rather than TWActionPtr, so a caller can go on using that type's own
// members.
template <class T>
std::shared_ptr<T> Eased(std::shared_ptr<T> action, Ease ease) {
    action->SetEase(ease);
    return action;
}

// Removes the first match only and does nothing when there is none, as when an expired weak
// pointer yields null.
template <class List, class Item>
void EraseOne(List& list, const Item& item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

// Returns true when the call must stop. Both arguments are tested separately, so a call lacking
// both logs two errors.
bool Refuse(const char* operation, const void* target, const TWActionPtr& action) {
    if (!target) engine::Log::Error(std::string("tw::") + operation + ": no target; nothing runs");
    if (!action) engine::Log::Error(std::string("tw::") + operation + ": no action; nothing runs");
    return !target || !action;
}

TweenPtr Refused(const char* operation, const char* kind) {
    engine::Log::Error(std::string("tw::") + operation + ": the action has no tween for a " + kind);
    return nullptr;
}
}  // namespace

// --- factories ---

std::shared_ptr<TWMoveTo> tw::MoveTo(float d, float x, float y, Ease e) {
    // The z of 0 is only a filler: with the flag false the target keeps its own z. The overload
    // taking a z passes true.
    return Eased(std::make_shared<TWMoveTo>(d, Vector3{x, y, 0}, false), e);
}
std::shared_ptr<TWMoveTo> tw::MoveTo(float d, Vector2 p, Ease e) {
    return MoveTo(d, p.x, p.y, e);
}
std::shared_ptr<TWMoveTo> tw::MoveTo(float d, float x, float y, float z, Ease e) {
    return Eased(std::make_shared<TWMoveTo>(d, Vector3{x, y, z}, true), e);
}
std::shared_ptr<TWMoveBy> tw::MoveBy(float d, float x, float y, Ease e) {
    return Eased(std::make_shared<TWMoveBy>(d, Vector3{x, y, 0}, false), e);
}
std::shared_ptr<TWMoveBy> tw::MoveBy(float d, Vector2 p, Ease e) {
    return MoveBy(d, p.x, p.y, e);
}
std::shared_ptr<TWMoveBy> tw::MoveBy(float d, float x, float y, float z, Ease e) {
    return Eased(std::make_shared<TWMoveBy>(d, Vector3{x, y, z}, true), e);
}
std::shared_ptr<TWMoveAxisTo> tw::MoveToX(float d, float v, Ease e) {
    return Eased(std::make_shared<TWMoveAxisTo>(d, v, TWAxis::X), e);
}
std::shared_ptr<TWMoveAxisTo> tw::MoveToY(float d, float v, Ease e) {
    return Eased(std::make_shared<TWMoveAxisTo>(d, v, TWAxis::Y), e);
}
std::shared_ptr<TWMoveAxisTo> tw::MoveToZ(float d, float v, Ease e) {
    return Eased(std::make_shared<TWMoveAxisTo>(d, v, TWAxis::Z), e);
}
std::shared_ptr<TWMoveAxisBy> tw::MoveByX(float d, float v, Ease e) {
    return Eased(std::make_shared<TWMoveAxisBy>(d, v, TWAxis::X), e);
}
std::shared_ptr<TWMoveAxisBy> tw::MoveByY(float d, float v, Ease e) {
    return Eased(std::make_shared<TWMoveAxisBy>(d, v, TWAxis::Y), e);
}
std::shared_ptr<TWMoveAxisBy> tw::MoveByZ(float d, float v, Ease e) {
    return Eased(std::make_shared<TWMoveAxisBy>(d, v, TWAxis::Z), e);
}
std::shared_ptr<TWScaleTo> tw::ScaleTo(float d, float s, Ease e) {
    return Eased(std::make_shared<TWScaleTo>(d, Vector3{s, s, s}, true), e);
}
std::shared_ptr<TWScaleTo> tw::ScaleTo(float d, float x, float y, Ease e) {
    // Unlike MoveTo with x and y, this drives z as well: a transform at (2,2,2) scaled to 3, 3
    // ends at (3,3,1). A UI object uses x and y only.
    return Eased(std::make_shared<TWScaleTo>(d, Vector3{x, y, 1}, true), e);
}
std::shared_ptr<TWScaleTo> tw::ScaleTo(float d, Vector2 s, Ease e) {
    return ScaleTo(d, s.x, s.y, e);
}
std::shared_ptr<TWScaleTo> tw::ScaleTo(float d, float x, float y, float z, Ease e) {
    return Eased(std::make_shared<TWScaleTo>(d, Vector3{x, y, z}, true), e);
}
std::shared_ptr<TWScaleBy> tw::ScaleBy(float d, float s, Ease e) {
    // The amount is added, not multiplied: 0.5 on a scale of 2 ends at 2.5.
    return Eased(std::make_shared<TWScaleBy>(d, Vector3{s, s, s}, true), e);
}
std::shared_ptr<TWScaleBy> tw::ScaleBy(float d, float x, float y, Ease e) {
    // Here z is left as it is, through both the zero offset and the false flag.
    return Eased(std::make_shared<TWScaleBy>(d, Vector3{x, y, 0}, false), e);
}
std::shared_ptr<TWScaleBy> tw::ScaleBy(float d, Vector2 s, Ease e) {
    return ScaleBy(d, s.x, s.y, e);
}
std::shared_ptr<TWScaleBy> tw::ScaleBy(float d, float x, float y, float z, Ease e) {
    return Eased(std::make_shared<TWScaleBy>(d, Vector3{x, y, z}, true), e);
}
std::shared_ptr<TWRotateTo> tw::RotateTo(float d, float r, Ease e) {
    // This form works on UI objects; run on a transform it gives no tween, and the per-axis forms
    // below are the ones to use.
    return Eased(std::make_shared<TWRotateTo>(d, r), e);
}
std::shared_ptr<TWRotateBy> tw::RotateBy(float d, float r, Ease e) {
    return Eased(std::make_shared<TWRotateBy>(d, r), e);
}
std::shared_ptr<TWRotateXTo> tw::RotateXTo(float d, float r, Ease e) {
    return Eased(std::make_shared<TWRotateXTo>(d, r), e);
}
std::shared_ptr<TWRotateXBy> tw::RotateXBy(float d, float r, Ease e) {
    return Eased(std::make_shared<TWRotateXBy>(d, r), e);
}
std::shared_ptr<TWRotateYTo> tw::RotateYTo(float d, float r, Ease e) {
    return Eased(std::make_shared<TWRotateYTo>(d, r), e);
}
std::shared_ptr<TWRotateYBy> tw::RotateYBy(float d, float r, Ease e) {
    return Eased(std::make_shared<TWRotateYBy>(d, r), e);
}
std::shared_ptr<TWRotateZTo> tw::RotateZTo(float d, float r, Ease e) {
    return Eased(std::make_shared<TWRotateZTo>(d, r), e);
}
std::shared_ptr<TWRotateZBy> tw::RotateZBy(float d, float r, Ease e) {
    return Eased(std::make_shared<TWRotateZBy>(d, r), e);
}
std::shared_ptr<TWShake> tw::Shake(float d, float strength, Ease e) {
    // Vibrato and randomness take the constructor's defaults, 10 and 90.
    return Eased(std::make_shared<TWShake>(d, strength), e);
}
std::shared_ptr<TWAlphaTo> tw::AlphaTo(float d, float alpha, Ease) {
    return std::make_shared<TWAlphaTo>(d, alpha);
}

std::shared_ptr<TWBezierFromTo> tw::BezierFromTo(float d, double fromX, double fromY, double toX, double toY,
                                                 double length1, double height1, double length2,
                                                 double height2, int dir) {
    return std::make_shared<TWBezierFromTo>(d, fromX, fromY, toX, toY, length1, height1, length2, height2,
                                            dir);
}
std::shared_ptr<TWBezierFromToXZY> tw::BezierFromTo(float d, Vector3 fromPos, Vector3 toPos, double length1,
                                                    double height1, double length2, double height2, int dir) {
    return std::make_shared<TWBezierFromToXZY>(d, fromPos, toPos, length1, height1, length2, height2, dir);
}
std::shared_ptr<TWPath> tw::Path(float d, std::vector<Vector3> path, Ease e, engine::tween::PathType type,
                                 engine::tween::PathLookAxis mode, int resolution,
                                 std::optional<Color> gizmo) {
    // TWPath stores a resolution below 2 as 1.
    return Eased(std::make_shared<TWPath>(d, std::move(path), type, mode, resolution, gizmo), e);
}
std::shared_ptr<TWTextIntFromTo> tw::TextIntFromTo(float d, int64_t from, int64_t to, NumberMode mode,
                                                   std::string prefix, std::string suffix, Ease e) {
    return Eased(std::make_shared<TWTextIntFromTo>(d, from, to, mode, std::move(prefix), std::move(suffix)),
                 e);
}
std::shared_ptr<TWTextTemplateValueFromTo> tw::TextTemplateValueFromTo(float d, int64_t from, int64_t to,
                                                                       std::string key, Ease e) {
    return Eased(std::make_shared<TWTextTemplateValueFromTo>(d, from, to, std::move(key)), e);
}
std::shared_ptr<TWNumberFromTo> tw::NumberFromTo(float d, float from, float to,
                                                 std::function<void(float)> step, Ease e) {
    return Eased(std::make_shared<TWNumberFromTo>(d, from, to, std::move(step)), e);
}
std::shared_ptr<TWCallback> tw::Callback(std::function<void()> callback) {
    return Callback(0, std::move(callback));
}
std::shared_ptr<TWCallback> tw::Callback(float d, std::function<void()> callback) {
    return std::make_shared<TWCallback>(d, std::move(callback));
}
std::shared_ptr<TWSeqCallback> tw::SeqCallback(std::function<void()> callback) {
    // With a duration of 0 no interval is added, so the call follows directly on the step before
    // it.
    return SeqCallback(0, std::move(callback));
}
std::shared_ptr<TWSeqCallback> tw::SeqCallback(float d, std::function<void()> callback) {
    return std::make_shared<TWSeqCallback>(d, std::move(callback));
}
std::shared_ptr<TWDelay> tw::Delay(float d) {
    return std::make_shared<TWDelay>(d);
}
std::shared_ptr<TWRemoveSelf> tw::RemoveSelf(float d) {
    return std::make_shared<TWRemoveSelf>(d);
}
std::shared_ptr<TWSequence> tw::Sequence(std::vector<TWActionPtr> actions) {
    return std::make_shared<TWSequence>(std::move(actions));
}

// --- running ---

TweenPtr tw::RunTween(GObject* target, const TWActionPtr& action) {
    // Checked before ApplyTween, so a refused call creates no tween and leaves the lists
    // untouched.
    if (Refuse("RunTween", target, action)) return nullptr;
    TweenPtr tween = action->ApplyTween(target);
    if (!tween) return Refused("RunTween", "UI object");
    s_allTweenA[target].push_back(tween);
    HookDisposal(target);
    // The kill callback belongs to the tween, so holding the tween strongly in it would form a
    // cycle and keep it alive.
    std::weak_ptr<engine::tween::Tween> weak = tween;
    // The target may be gone when this runs, so its address serves purely as a key and is not
    // dereferenced. Emptied lists are erased at once, because UnhookDisposalIfUnused takes the
    // mere presence of an entry as a sign that the hook is still needed.
    tween->OnKill([target, weak] {
        auto found = s_allTweenA.find(target);
        if (found == s_allTweenA.end()) return;
        EraseOne(found->second, weak.lock());
        if (found->second.empty()) {
            s_allTweenA.erase(found);
            UnhookDisposalIfUnused(target);
        }
    });
    return tween;
}

TweenPtr tw::RunTween(Transform* target, const TWActionPtr& action) {
    if (Refuse("RunTween", target, action)) return nullptr;
    TweenPtr tween = action->ApplyTween(target);
    if (!tween) return Refused("RunTween", "transform");
    // The id is taken now and captured by value, so the kill callback can find its entry without
    // touching the transform. No disposal hook is set for transforms; the entry goes when the
    // tween is killed or the lists are cleared.
    const uint64_t key = target->GetInstanceID();
    s_allTweenB[key].push_back(tween);
    std::weak_ptr<engine::tween::Tween> weak = tween;
    tween->OnKill([key, weak] {
        auto found = s_allTweenB.find(key);
        if (found == s_allTweenB.end()) return;
        EraseOne(found->second, weak.lock());
        if (found->second.empty()) s_allTweenB.erase(found);
    });
    return tween;
}

namespace {
// Switches a tween to the framework clock and files it in the manual list and the target's list.
template <class Map, class Key, class Node>
TweenPtr FileManual(TweenPtr tween, Map& targets, const Key& key, std::vector<std::shared_ptr<Node>>& listX,
                    const std::function<void(const std::shared_ptr<Node>&)>& unlink) {
    // The framework player's frame update advances the framework clock; make sure there is one.
    if (engine::World::HasCurrent()) SPlayer::Current();
    // From here on UpdateTweenX moves the tween with the dt it is given.
    tween->SetUpdate(engine::tween::UpdateClock::Manual);
    auto node = std::make_shared<Node>();
    node->tween = tween;
    // One node is shared by both lists, so marking it unlinked in one place is seen wherever it is
    // held.
    listX.push_back(node);
    targets[key].push_back(node);
    std::weak_ptr<Node> weak = node;
    // The map is captured by reference, which holds because the callers pass static members; a
    // local map would dangle. The node is captured weakly, since it owns the tween and the tween
    // owns this callback.
    tween->OnKill([&targets, key, weak, unlink] {
        std::shared_ptr<Node> n = weak.lock();
        if (!n) return;
        // The local n keeps the node alive while both lists let go of it.
        unlink(n);
        auto found = targets.find(key);
        if (found == targets.end()) return;
        EraseOne(found->second, n);
        if (found->second.empty()) targets.erase(found);
    });
    return tween;
}
}  // namespace

TweenPtr tw::RunTweenX(GObject* target, const TWActionPtr& action) {
    if (Refuse("RunTweenX", target, action)) return nullptr;
    TweenPtr tween = action->ApplyTween(target);
    if (!tween) return Refused("RunTweenX", "UI object");
    // The template arguments are spelled out so that the key becomes the map's const pointer type
    // rather than the type of target.
    FileManual<decltype(s_allTweenX), const GObject*, NodeX>(tween, s_allTweenX, target, s_allTweenListX,
                                                             UnlinkX);
    HookDisposal(target);
    return tween;
}

TweenPtr tw::RunTweenX(Transform* target, const TWActionPtr& action) {
    if (Refuse("RunTweenX", target, action)) return nullptr;
    TweenPtr tween = action->ApplyTween(target);
    if (!tween) return Refused("RunTweenX", "transform");
    return FileManual<decltype(s_allTweenY), uint64_t, NodeX>(tween, s_allTweenY, target->GetInstanceID(),
                                                              s_allTweenListX, UnlinkX);
}

TweenPtr tw::RunTweenX(Rigidbody2D* target, const TWActionPtr& action) {
    if (Refuse("RunTweenX", target, action)) return nullptr;
    TweenPtr tween = action->ApplyTween(target);
    if (!tween) return Refused("RunTweenX", "physics body");
    // Filed beside the transform tweens, since both kinds are looked up by id and need no disposal
    // hook.
    return FileManual<decltype(s_allTweenY), uint64_t, NodeX>(tween, s_allTweenY, target->GetInstanceID(),
                                                              s_allTweenListX, UnlinkX);
}

void tw::UpdateTweenX(float dt) {
    // The walk goes by index over the tweens present when it began: nodes unlinked meanwhile (a callback
    // killed them) stay in place, marked, until the walk ends, and tweens started meanwhile first move on
    // the next update. So no node is skipped, repeated or freed under the walk.
    ++s_walkingX;
    const size_t count = s_allTweenListX.size();
    // With nodes a, b, c the count is 3. If a's callback kills b, then b is skipped at index 1 and
    // c is still reached at index 2; afterwards the list is a, c. The second bound matters when a
    // callback calls ClearAllTween, which empties the list in the middle of the walk.
    for (size_t i = 0; i < count && i < s_allTweenListX.size(); ++i) {
        // A copy of the pointer, not a reference into the list: starting a tween inside a callback
        // can reallocate the vector.
        NodeXPtr node = s_allTweenListX[i];
        if (!node->linked) continue;
        TweenPtr tween = node->tween;
        if (!tween->IsActive()) continue;
        tween->Advance(dt);
        // Killing a finished tween fires its kill callback, which unlinks the node and clears its
        // target entry. Without this, completed tweens would stay filed.
        if (!tween->IsActive() || tween->IsComplete()) tween->Kill();
    }
    --s_walkingX;
    // Nothing is scanned when no node was unlinked.
    if (s_walkingX == 0 && s_dirtyX) CompactX();
}

// May be called more than once for a node; later calls return at once. Outside a walk the node
// leaves the list immediately, inside one it is only marked and UpdateTweenX removes it at the
// end.
void tw::UnlinkX(const NodeXPtr& node) {
    if (!node->linked) return;
    node->linked = false;
    s_dirtyX = true;
    if (s_walkingX == 0) CompactX();
}

// Must not run during a walk, since removing nodes shifts the indices the walk relies on. The
// remaining nodes keep their order.
void tw::CompactX() {
    std::erase_if(s_allTweenListX, [](const NodeXPtr& n) { return !n->linked; });
    s_dirtyX = false;
}

// --- stopping ---

namespace {
// Clears the kill callback first, so it does not go back into lists the caller is already taking
// apart. The caller must therefore have unfiled the tween itself.
void KillQuietly(const TweenPtr& tween) {
    tween->OnKill(nullptr);
    tween->Kill();
}
}  // namespace

// Stops the tweens of both clocks, the last started first. A null target is harmless here: it is
// used only as a key, and null is never filed.
void tw::StopAllTween(GObject* target) {
    if (auto found = s_allTweenA.find(target); found != s_allTweenA.end()) {
        // The list is moved out and its entry erased before any kill, so no iterator into the map
        // is held while tweens are being stopped.
        std::vector<TweenPtr> tweens = std::move(found->second);
        s_allTweenA.erase(found);
        for (auto it = tweens.rbegin(); it != tweens.rend(); ++it) KillQuietly(*it);
    }
    if (auto found = s_allTweenX.find(target); found != s_allTweenX.end()) {
        std::vector<NodeXPtr> nodes = std::move(found->second);
        s_allTweenX.erase(found);
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
            // KillQuietly suppresses the callback that would have unlinked the node, so it is done
            // by hand. It also makes a walk in progress pass over the node.
            UnlinkX(*it);
            KillQuietly((*it)->tween);
        }
    }
    // Has to come after both entries are erased; while either remains, the hook stays.
    UnhookDisposalIfUnused(target);
}

void tw::StopAllTween(Transform* target) {
    // Needed because the id is read from the object, unlike the UI form, which only compares
    // addresses.
    if (!target) return;
    const uint64_t key = target->GetInstanceID();
    if (auto found = s_allTweenB.find(key); found != s_allTweenB.end()) {
        std::vector<TweenPtr> tweens = std::move(found->second);
        s_allTweenB.erase(found);
        for (auto it = tweens.rbegin(); it != tweens.rend(); ++it) KillQuietly(*it);
    }
    if (auto found = s_allTweenY.find(key); found != s_allTweenY.end()) {
        std::vector<NodeXPtr> nodes = std::move(found->second);
        s_allTweenY.erase(found);
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
            UnlinkX(*it);
            KillQuietly((*it)->tween);
        }
    }
}

// Each container is moved into a local and the static one cleared before its tweens are killed, so
// the loops run over lists that nothing else can change. The explicit clear is needed because a
// moved-from container is not guaranteed to be empty.
void tw::ClearAllTween() {
    auto a = std::move(s_allTweenA);
    s_allTweenA.clear();
    for (auto& [target, tweens] : a)
        for (auto& t : tweens) KillQuietly(t);
    auto b = std::move(s_allTweenB);
    s_allTweenB.clear();
    for (auto& [key, tweens] : b)
        for (auto& t : tweens) KillQuietly(t);
    auto x = std::move(s_allTweenX);
    s_allTweenX.clear();
    for (auto& [target, nodes] : x)
        for (auto& n : nodes) KillQuietly(n->tween);
    auto listX = std::move(s_allTweenListX);
    s_allTweenListX.clear();
    // These nodes are also held by the per-target maps, so their tweens are reached twice. The
    // mark is set directly instead of through UnlinkX, as the list is already empty and there is
    // nothing to compact.
    for (auto& n : listX) {
        n->linked = false;
        KillQuietly(n->tween);
    }
    auto y = std::move(s_allTweenY);
    s_allTweenY.clear();
    for (auto& [key, nodes] : y)
        for (auto& n : nodes) KillQuietly(n->tween);
    // A target that no longer exists has no listener to remove, so its hook is simply dropped.
    for (auto& [target, hook] : s_disposeHooks)
        if (auto object = hook.target.lock()) object->onDispose.Remove(hook.id);
    s_disposeHooks.clear();
}

// --- disposal of UI targets ---

void tw::HookDisposal(GObject* target) {
    // Further tweens on the same target reuse the first hook. Adding another listener would
    // overwrite the stored id, and the earlier listener could no longer be removed.
    if (s_disposeHooks.count(target)) return;
    DisposeHook hook;
    hook.target = target->weak_from_this();
    hook.id = target->onDispose.Add(engine::fui::EventListener::Callback(OnTargetDisposed));
    s_disposeHooks[target] = hook;
}

// Uses target as a key only and reaches the object through the hook's weak pointer, so it may be
// called with the address of an object that is already gone.
void tw::UnhookDisposalIfUnused(GObject* target) {
    if (s_allTweenA.count(target) || s_allTweenX.count(target)) return;
    auto found = s_disposeHooks.find(target);
    if (found == s_disposeHooks.end()) return;
    if (auto object = found->second.target.lock()) object->onDispose.Remove(found->second.id);
    s_disposeHooks.erase(found);
}

// Stops the tweens of both clocks and then forgets the hook, so that a new object at the same
// address is hooked afresh.
void tw::OnTargetDisposed(engine::fui::EventContext& event) {
    OnTargetRemovedFromStage(event);
    OnTargetRemovedFromStageX(event);
    s_disposeHooks.erase(event.sender);
}

void tw::OnTargetRemovedFromStage(engine::fui::EventContext& event) {
    auto found = s_allTweenA.find(event.sender);
    if (found == s_allTweenA.end()) return;
    std::vector<TweenPtr> tweens = std::move(found->second);
    s_allTweenA.erase(found);
    // The completion callback is dropped along with the kill callback, so neither runs for a
    // target that is going away.
    for (auto it = tweens.rbegin(); it != tweens.rend(); ++it) {
        (*it)->OnComplete(nullptr);
        KillQuietly(*it);
    }
}

void tw::OnTargetRemovedFromStageX(engine::fui::EventContext& event) {
    auto found = s_allTweenX.find(event.sender);
    if (found == s_allTweenX.end()) return;
    std::vector<NodeXPtr> nodes = std::move(found->second);
    s_allTweenX.erase(found);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        // Disposal can come from a tween's own callback during UpdateTweenX; the node is then only
        // marked and the walk goes on undisturbed.
        UnlinkX(*it);
        KillQuietly((*it)->tween);
    }
}

// Counts filed tweens under both clocks. An unknown or null target gives 0.
int tw::CountOf(const GObject* target) {
    int n = 0;
    if (auto a = s_allTweenA.find(target); a != s_allTweenA.end()) n += static_cast<int>(a->second.size());
    if (auto x = s_allTweenX.find(target); x != s_allTweenX.end()) n += static_cast<int>(x->second.size());
    return n;
}

int tw::CountOf(const Transform* target) {
    if (!target) return 0;
    int n = 0;
    if (auto b = s_allTweenB.find(target->GetInstanceID()); b != s_allTweenB.end())
        n += static_cast<int>(b->second.size());
    if (auto y = s_allTweenY.find(target->GetInstanceID()); y != s_allTweenY.end())
        n += static_cast<int>(y->second.size());
    return n;
}

// Counts linked nodes instead of taking the list's size, since unlinked ones linger during a walk:
// with 5 nodes of which 2 were just killed, the answer is 3. Transforms and bodies are included.
int tw::CountX() {
    return static_cast<int>(std::count_if(s_allTweenListX.begin(), s_allTweenListX.end(),
                                          [](const NodeXPtr& n) { return n->linked; }));
}
