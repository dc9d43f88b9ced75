/*
 * Runs a scene frame by frame and owns its objects. Time advances first, then callbacks,
 * coroutines and delayed calls run against that clock, and destruction comes near the end of the
 * frame. Removal has two stages: marking sets a flag that walks and lookups skip, and the flush
 * later runs the callbacks and frees the memory. Lists that may be walked at that moment get holes
 * instead of being shortened, and objects and components remember their own positions, so
 * compaction must keep those positions in step. User callbacks can re-enter almost any method
 * here, which is why flags are set before a callback and state is read again after it.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProgramError.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
World* current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 64;
}  // namespace

// One started coroutine with the chain of children it awaits: the outermost frame is first in the
// stack and the innermost last. The entry owns these frames, so it must not be erased while one of
// them is executing.
struct World::CoroutineEntry {
    CoroutineId id = 0;
    Ref<Component> owner;
    // Tells a coroutine that never had an owner from one whose owner is gone; the Ref alone is
    // null in both cases.
    bool hasOwner = false;
    bool stopped = false;
    bool running = false;
    std::vector<Coroutine::Handle> stack;

    ~CoroutineEntry() {
        for (auto h : stack) h.destroy();
    }
    // The innermost coroutine decides when the chain goes on. The stack must not be empty here.
    const CoroutineWait& wait() const { return stack.back().promise().wait; }
};

// A function waiting for a moment in scaled time, so a time scale of 0 holds it back.
struct World::DelayedCall {
    uint64_t order = 0;
    Ref<Component> owner;
    bool hasOwner = false;
    std::string name;
    double due = 0;
    std::function<void()> fn;
};

struct World::DelayedDestroy {
    Ref<Object> target;
    double due = 0;
};

namespace {
// Starts at 1 because GetModule's empty cache carries world 0, which must match no World.
uint64_t nextWorldSerial = 1;
}  // namespace

// Remembers the World that was current, so Worlds nest: the inner one has to end before the outer
// one.
World::World() : serial_(nextWorldSerial++), previous_(current) {
    current = this;
    Time::Reset();
}

// Objects go first, while the modules still exist, because DestroyNow reports each object to them.
// This World stays current until the end, so callbacks that ask for the current one still reach
// it.
World::~World() {
    // Only roots are destroyed here, as each takes its subtree along. The size is read again each
    // turn, so a root that an OnDestroy adds is reached too.
    for (size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i] && !objects_[i]->transform()->parent()) DestroyNow(*objects_[i]);
    coroutines_.clear();
    for (auto& m : modules_) m->Shutdown();
    modules_.clear();
    objects_.clear();
    current = previous_;
}

World& World::Current() {
    if (!VOLKARAN_CHECK(current != nullptr, "World::Current used with no world; creating one")) {
        // Constructing the fallback sets current, which the return below relies on. Being static,
        // it is built once.
        static World fallback;
    }
    return *current;
}

bool World::HasCurrent() {
    return current != nullptr;
}

// Rounds to the nearest whole number of frames: 0.04 s at 1/60 s is 2.4, plus 0.5 is 2.9, cut to 2
// frames. frameSeconds must not be 0.
void World::RunFor(double seconds, double frameSeconds) {
    int frames = static_cast<int>(seconds / frameSeconds + 0.5);
    RunFrames(frames, frameSeconds);
}

void World::RunFrames(int frames, double frameSeconds) {
    for (int i = 0; i < frames; ++i) RunFrame(frameSeconds);
}

void World::RunFrame(double frameSeconds) {
    SceneManager::ProcessPendingSwitch();
    ++Time::frameCount_;
    for (auto& m : modules_) m->CollectInput();

    // A negative frame time counts as 0 and a long one is cut to the maximum. The scale is applied
    // after the cut: with a maximum of 0.1 and a scale of 2, a 0.5 s frame advances scaled time by
    // 0.2.
    double unscaled = std::clamp(frameSeconds, 0.0, static_cast<double>(Time::maximumDelta_));
    Time::unscaledDelta_ = unscaled;
    Time::unscaledTime_ += unscaled;
    Time::delta_ = unscaled * Time::timeScale_;
    Time::time_ += Time::delta_;

    RunFixedSteps();
    // Fixed steps run pending starts themselves, but a frame may contain no step, so this call
    // makes sure new behaviours get Start before their first Update.
    RunPendingStarts();
    ForEachLiveBehaviour(kUpdateList, [](Component& c) { c.Update(); });

    for (auto& m : modules_) m->Poll();
    ResumeCoroutines(false);
    RunDelayedCalls();
    for (auto& m : modules_) m->UpdateTweens();
    ForEachLiveBehaviour(kLateUpdateList, [](Component& c) { c.LateUpdate(); });
    // Comes after LateUpdate, so an object marked earlier in the frame keeps its memory until
    // here, and before drawing, so it is no longer drawn.
    FlushDestroyed();
    if (renderingEnabled_)
        for (auto& m : modules_) m->Render();
}

// Brings fixed time up to scaled time in equal steps, carrying the remainder over. With a step of
// 0.02 and 0.05 to cover, two steps run and 0.01 stays for the next frame. The 1e-9 keeps rounding
// from delaying a step that is exactly due.
void World::RunFixedSteps() {
    const double step = Time::fixedDelta_;
    int steps = 0;
    while (Time::fixedTime_ + step <= Time::time_ + 1e-9) {
        if (++steps > kMaxFixedStepsPerFrame) {
            Time::fixedTime_ = Time::time_;  // drop the backlog instead of spiralling
            break;
        }
        Time::inFixedStep_ = true;
        Time::fixedTime_ += step;
        RunPendingStarts();
        ForEachLiveBehaviour(kFixedUpdateList, [](Component& c) { c.FixedUpdate(); });
        for (auto& m : modules_) m->FixedStep(static_cast<float>(step));
        // Counted before the coroutines resume, since a fixed-step wait is due once the count
        // exceeds its mark.
        ++Time::fixedStepCount_;
        ResumeCoroutines(true);
        Time::inFixedStep_ = false;
    }
}

// Start may enable further components, which queue themselves again. Each round therefore takes
// the queue away by swapping and the loop goes on until nothing new arrives.
void World::RunPendingStarts() {
    while (!pendingStarts_.empty()) {
        std::vector<Ref<Component>> batch;
        batch.swap(pendingStarts_);
        for (auto& ref : batch) {
            Component* c = ref.get();
            // A component enabled, disabled and enabled again before its Start is queued twice;
            // the started flag makes the second entry do nothing.
            if (!c || c->started_ || c->destroying_ || c->gameObject()->IsDestroying()) continue;
            if (!c->isActiveAndEnabled()) continue;  // queued again when it is enabled
            c->started_ = true;
            c->Start();
        }
    }
}

template <class F>
void World::ForEachLiveBehaviour(CallbackList list, F&& f) {
    // Behaviours added during the walk wait for the next walk. The list may grow (or shrink, when a scene
    // loads) under the walk, so it is indexed afresh each time.
    std::vector<Component*>& behaviours = callbackLists_[list];
    const size_t count = behaviours.size();
    for (size_t i = 0; i < count && i < behaviours.size(); ++i) {
        Component* c = behaviours[i];
        // Null is the hole of a removed behaviour. One that has not started is passed over, so no
        // frame callback precedes Start.
        if (!c || !c->started_ || c->destroying_) continue;
        GameObject* go = c->gameObject();
        // Read for each entry at its turn, so a behaviour switched off by an earlier one in the
        // same walk is already skipped.
        if (go->IsDestroying() || !go->activeInHierarchy() || !c->enabled_) continue;
        f(*c);
    }
}

// --- objects ---

GameObject* World::CreateObject(std::string name, bool activate) {
    auto owned = std::unique_ptr<GameObject>(new GameObject());
    GameObject* go = owned.get();
    go->SetName(std::move(name));
    go->sceneId_ = sceneId_;
    go->transform_ = go->AddComponent<Transform>();
    // The index must equal the object's place in objects_: Contains and DestroyNow use it
    // directly, and Compact rewrites it when objects move.
    go->worldIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    // Runs after the object is stored, so an Awake can already find it in the World. Without
    // activation, the caller builds the tree first and calls Activate afterwards.
    if (activate) Activate(*go);
    return go;
}

namespace {
// Indexed by CallbackList, so the order here must match that enum.
constexpr uint8_t kListBits[] = {FrameCallbacks::kFixedUpdate, FrameCallbacks::kUpdate,
                                 FrameCallbacks::kLateUpdate};
}  // namespace

// The slot stored per list lets Unregister clear the entry without searching. A second call for
// the same component would overwrite its slots and leave the first entries behind.
void World::Register(Component& component) {
    for (int list = 0; list < kCallbackLists; ++list) {
        if (!(component.frameCallbacks_ & kListBits[list])) continue;
        component.callbackSlots_[list] = static_cast<uint32_t>(callbackLists_[list].size());
        callbackLists_[list].push_back(&component);
    }
}

void World::Unregister(Component& component) {
    for (int list = 0; list < kCallbackLists; ++list)
        if (component.frameCallbacks_ & kListBits[list]) {
            callbackLists_[list][component.callbackSlots_[list]] = nullptr;
            ++callbackHoles_[list];
        }
    // Also makes a repeated Unregister harmless: with no bits left, it cannot clear a slot that
    // now belongs to another component.
    component.frameCallbacks_ = 0;  // in no list any more
    needsCompact_ = true;
}

void World::Activate(GameObject& root) {
    Transform* parent = root.transform()->parent();
    RefreshHierarchy(root, parent ? parent->gameObject()->activeInHierarchy() : true);
}

// Recomputes the active state of a subtree, parents before children, and runs the callbacks that
// follow from it. Repeating it is harmless, since Awake and OnEnable are guarded by flags. A
// disabled component on an active object still gets Awake, but no OnEnable.
void World::RefreshHierarchy(GameObject& object, bool parentActive) {
    bool now = parentActive && object.activeSelf_ && !object.destroying_;
    bool was = object.activeInHierarchy_;
    object.activeInHierarchy_ = now;
    if (now) {
        // Components may be added by Awake; walk by index.
        for (size_t i = 0; i < object.components_.size(); ++i) {
            Component& c = *object.components_[i];
            if (!c.awoken_) {
                c.awoken_ = true;
                c.Awake();
            }
            if (c.enabled_ && !c.destroying_) CallEnable(c);
        }
    } else if (was) {
        for (auto& c : object.components_) {
            CallDisable(*c);
            StopCoroutines(c.get());
        }
    }
    // Children may change while callbacks run; copy the list.
    std::vector<Transform*> children = object.transform()->children_;
    for (Transform* child : children) RefreshHierarchy(*child->gameObject(), now);
}

// Pairs with CallDisable through enabledCalled_, so OnEnable and OnDisable alternate. The flag is
// set before the callback to stop re-entry. If OnEnable disables the component again, it is still
// queued, and RunPendingStarts filters it out.
void World::CallEnable(Component& c) {
    if (c.enabledCalled_) return;
    c.enabledCalled_ = true;
    c.OnEnable();
    if (!c.started_) pendingStarts_.push_back(Ref<Component>(&c));
}

void World::CallDisable(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    c.OnDisable();
}

void World::SetActive(GameObject& object, bool active) {
    if (object.activeSelf_ == active) return;
    object.activeSelf_ = active;
    Activate(object);
}

void World::SetComponentEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    // On an inactive object only the flag changes; RefreshHierarchy acts on it once the object
    // becomes active.
    if (!c.gameObject()->activeInHierarchy()) return;
    if (enabled) {
        ActivateComponent(c);
    } else {
        // Coroutines of the component go on running; they stop when its object is deactivated or
        // the component is destroyed.
        CallDisable(c);
    }
}

void World::ActivateComponent(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    // Checked after Awake, which may itself have disabled or destroyed the component or
    // deactivated its object.
    if (c.enabled_ && !c.destroying_ && c.gameObject()->activeInHierarchy()) CallEnable(c);
}

void World::OnParentChanged(GameObject& object) {
    Transform* parent = object.transform()->parent();
    // An object detached to become a root keeps its id, and that id then decides whether
    // UnloadScene takes it.
    if (parent) object.sceneId_ = parent->gameObject()->sceneId_;
    Activate(object);
}

// Scene id 0 marks persistent objects; real scenes count up from 1. The whole tree is marked from
// its root, because UnloadScene judges by the root and destroys everything below it.
void World::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = object.transform()->root()->gameObject();
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        go->sceneId_ = 0;
        for (Transform* c : go->transform()->children_) stack.push_back(c->gameObject());
    }
}

// With a delay, only the due time is noted: 2 s at time 10 gives 12, and the object lives normally
// until then. Without one, the flag is set at once on the whole subtree, while OnDisable and
// OnDestroy wait for FlushDestroyed.
void World::MarkForDestroy(Object& object, float delay) {
    if (delay > 0) {
        delayedDestroys_.push_back({Ref<Object>(&object), Time::timeAsDouble() + delay});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        // Already marked, on its own or through a parent, so it is not queued a second time.
        if (go->destroying_) return;
        std::vector<GameObject*> stack{go};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            g->destroying_ = true;
            for (Transform* c : g->transform()->children_) stack.push_back(c->gameObject());
        }
        destroyQueue_.push_back(Ref<Object>(go));
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        if (c->destroying_) return;
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Destroy: a Transform cannot be removed from its object '" + c->gameObject()->name() +
                       "'");
            return;
        }
        c->destroying_ = true;
        destroyQueue_.push_back(Ref<Object>(c));
    }
}

void World::FlushDestroyed() {
    // OnDestroy may mark more objects, which the next round handles. The limit of 16 rounds keeps
    // objects that go on creating and destroying others from holding the frame; what is left waits
    // for the next flush.
    for (int rounds = 0; !destroyQueue_.empty() && rounds < 16; ++rounds) {
        std::vector<Ref<Object>> batch;
        batch.swap(destroyQueue_);
        for (auto& ref : batch) {
            Object* o = ref.get();
            // Gone already when something earlier in the batch took it along, as an object does
            // with its components.
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyNow(*go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(*c);
        }
    }
    if (needsCompact_) Compact();
}

void World::DestroyComponentNow(Component& c) {
    CallDisable(c);
    if (c.awoken_) c.OnDestroy();
    StopCoroutines(&c);
    auto& list = c.gameObject()->components_;
    // Looked up after the callbacks, since they may have changed the component list.
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    // Must precede the erase, which frees the component.
    Unregister(c);
    if (it != list.end()) list.erase(it);
}

// Works in passes over the whole subtree: each OnDisable comes before the first OnDestroy, modules
// are told while the objects are still complete, and memory is freed last. Callbacks can thus
// still reach other objects of the tree.
void World::DestroyNow(GameObject& root) {
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // Set here as well, because UnloadScene and the destructor come without MarkForDestroy.
        g->destroying_ = true;
        order.push_back(g);
        for (Transform* c : g->transform()->children_) stack.push_back(c->gameObject());
    }
    for (GameObject* g : order)
        for (auto& c : g->components_) CallDisable(*c);
    for (GameObject* g : order) {
        for (auto& c : g->components_) {
            c->destroying_ = true;
            if (c->awoken_) c->OnDestroy();
            StopCoroutines(c.get());
        }
        g->activeInHierarchy_ = false;
    }
    for (GameObject* g : order)
        for (auto& m : modules_) m->OnObjectDestroyed(*g);
    root.transform()->DetachFromParent();
    for (GameObject* g : order) {
        for (auto& c : g->components_) Unregister(*c);
        // Leaves a hole, so the indexes of the other objects stay valid until Compact.
        objects_[g->worldIndex_].reset();
    }
    needsCompact_ = true;
}

namespace {
// Closes the holes (nullptr) of a list, keeping the order, and tells each entry that moved its new place.
// Entries before the first hole stay put (the recently made objects, which go first, are at the end).
template <class List, class F>
void CloseHoles(List& list, F&& moved) {
    // For A, null, B, null, C the first hole is at 1; the list becomes A, B, C, and only B and C
    // are told their new places, 1 and 2. Without a hole nothing is moved or told.
    auto firstHole = std::find(list.begin(), list.end(), nullptr);
    const size_t from = static_cast<size_t>(firstHole - list.begin());
    list.erase(std::remove(firstHole, list.end(), nullptr), list.end());
    for (size_t i = from; i < list.size(); ++i) moved(*list[i], i);
}
}  // namespace

void World::Compact(bool everything) {
    for (int list = 0; list < kCallbackLists; ++list) {
        if (callbackHoles_[list] == 0) continue;
        // With 100 entries, 24 holes give 96 and the list is left alone; 25 give 100 and it is
        // closed. The hole count is kept, so later removals add to it.
        if (!everything && callbackHoles_[list] * 4 < callbackLists_[list].size()) continue;
        CloseHoles(callbackLists_[list],
                   [list](Component& c, size_t i) { c.callbackSlots_[list] = static_cast<uint32_t>(i); });
        callbackHoles_[list] = 0;
    }
    CloseHoles(objects_, [](GameObject& go, size_t i) { go.worldIndex_ = i; });
    needsCompact_ = false;
}

void World::UnloadScene() {
    // Collected before destroying, because OnDestroy callbacks may change objects_. Persistent
    // roots, with id 0, stay.
    std::vector<GameObject*> roots;
    for (auto& p : objects_)
        if (p && p->sceneId_ != 0 && !p->transform()->parent()) roots.push_back(p.get());
    for (GameObject* r : roots) DestroyNow(*r);
    destroyQueue_.clear();
    delayedDestroys_.clear();
    Compact(true);
    ++sceneId_;
}

bool World::Contains(const GameObject& object) const {
    // The bound is tested first because an index from another World may lie past this list; the
    // pointer comparison then settles whose object it is.
    return object.worldIndex_ < objects_.size() && objects_[object.worldIndex_].get() == &object;
}

size_t World::IndexOf(const GameObject& object) const {
    return object.worldIndex_;
}

std::vector<GameObject*> World::Roots() const {
    std::vector<GameObject*> roots;
    for (auto& p : objects_)
        if (p && !p->transform()->parent() && !p->IsDestroying()) roots.push_back(p.get());
    return roots;
}

// A plain name matches an active object at any depth, the first in list order. A path starts at a
// root: "Menu/Panel/Title" looks for roots named Menu and searches "Panel/Title" below each, going
// on to the next such root if that fails or the result is inactive. "/Menu" matches roots only.
GameObject* World::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    bool fromRoot = path.front() == '/';
    if (fromRoot) path.remove_prefix(1);
    size_t slash = path.find('/');
    if (slash == std::string_view::npos && !fromRoot) {
        for (auto& p : objects_)
            if (p && p->activeInHierarchy() && !p->IsDestroying() && p->name() == path) return p.get();
        return nullptr;
    }
    std::string_view head = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (GameObject* r : Roots()) {
        if (r->name() != head) continue;
        GameObject* found = rest.empty() ? r : nullptr;
        if (!found)
            if (Transform* t = r->transform()->Find(rest)) found = t->gameObject();
        if (found && found->activeInHierarchy()) return found;
    }
    return nullptr;
}

void World::SendTriggerEnter(GameObject& target, Collider2D* other) {
    for (size_t i = 0; i < target.components_.size(); ++i) {
        // Asked again before each component, since the previous handler may have destroyed or
        // deactivated the target.
        if (target.IsDestroying() || !target.activeInHierarchy()) return;
        Component& c = *target.components_[i];
        // started_ is not required, so a trigger can arrive before Start.
        if (c.destroying_ || !c.enabled_ || !c.awoken_) continue;
        c.OnTriggerEnter2D(other);
    }
}

// --- coroutines ---

CoroutineId World::StartCoroutine(Component* owner, Coroutine routine) {
    if (!routine.valid()) return 0;
    if (owner && (!owner->gameObject()->activeInHierarchy() || owner->gameObject()->IsDestroying())) {
        Log::Warning("StartCoroutine: object '" + owner->gameObject()->name() +
                     "' is inactive; the coroutine does not run");
        return 0;
    }
    auto entry = std::make_unique<CoroutineEntry>();
    entry->id = nextId_++;
    entry->owner = Ref<Component>(owner);
    entry->hasOwner = owner != nullptr;
    entry->stack.push_back(routine.Release());
    // Stays valid if the routine starts others and coroutines_ grows, because the entry itself
    // lives on the heap.
    CoroutineEntry& e = *entry;
    coroutines_.push_back(std::move(entry));
    CoroutineId id = e.id;
    Resume(e);
    return id;
}

// Drives the chain until its innermost coroutine has to wait. A parent that awaits a child has the
// child pushed and run at once; when the child ends, it is popped and the parent continues in the
// same call, without losing a frame.
void World::Resume(CoroutineEntry& e) {
    e.running = true;
    while (!e.stack.empty() && !e.stopped) {
        Coroutine::Handle top = e.stack.back();
        top.resume();
        if (top.done()) {
            top.destroy();
            e.stack.pop_back();
            continue;  // the parent's wait for this child is over
        }
        auto& promise = top.promise();
        if (promise.wait.kind == CoroutineWait::Kind::Child && promise.child) {
            // Emptying promise.child leaves the stack as the holder of the child's frame, so it is
            // destroyed once.
            e.stack.push_back(std::exchange(promise.child, {}));
            continue;
        }
        break;
    }
    e.running = false;
}

// Each wait belongs to one phase: fixed-step waits to the call inside a step, the others to the
// call once per frame. A next-frame wait with mark 7 is due from frame 8 on. Only real-time waits
// advance while the time scale is 0.
static bool IsDue(const CoroutineWait& w, bool fixedPhase) {
    using K = CoroutineWait::Kind;
    switch (w.kind) {
        case K::FixedStep:
            return fixedPhase && Time::fixedStepCount() > w.mark;
        case K::NextFrame:
            return !fixedPhase && Time::frameCount() > w.mark;
        case K::ScaledSeconds:
            return !fixedPhase && Time::timeAsDouble() >= w.until - 1e-9;
        case K::RealSeconds:
            return !fixedPhase && Time::unscaledTimeAsDouble() >= w.until - 1e-9;
        case K::Condition:
            return !fixedPhase && (!w.condition || w.condition());
        case K::None:
            return !fixedPhase;
        case K::Child:
            return false;
    }
    return false;
}

void World::ResumeCoroutines(bool fixedPhase) {
    // Coroutines started during the pass have already run up to their first wait, so they are left
    // for the next pass.
    const size_t count = coroutines_.size();
    for (size_t i = 0; i < count; ++i) {
        CoroutineEntry* e = coroutines_[i].get();
        if (e->stopped || e->stack.empty()) continue;
        if (e->hasOwner) {
            Component* c = e->owner.get();
            if (!c || c->destroying_ || c->gameObject()->IsDestroying()) {
                e->stopped = true;
                continue;
            }
        }
        if (IsDue(e->wait(), fixedPhase)) Resume(*e);
    }
    // Erasing an entry destroys its frames, so one that is still executing further up the call
    // stack is kept until a later pass.
    coroutines_.erase(std::remove_if(coroutines_.begin(), coroutines_.end(),
                                     [](auto& e) { return !e->running && (e->stopped || e->stack.empty()); }),
                      coroutines_.end());
}

// Only sets the flag: a coroutine may stop itself, and its frame must not be destroyed while it
// runs. ResumeCoroutines removes the entry later.
void World::StopCoroutine(CoroutineId id) {
    for (auto& e : coroutines_)
        if (e->id == id) e->stopped = true;
}

void World::StopCoroutines(const Component* owner) {
    for (auto& e : coroutines_)
        if (e->hasOwner && e->owner.get() == owner) e->stopped = true;
}

// --- delayed calls ---

void World::Invoke(Component* owner, std::string name, float seconds, std::function<void()> fn) {
    delayedCalls_.push_back({nextId_++, Ref<Component>(owner), owner != nullptr, std::move(name),
                             Time::timeAsDouble() + seconds, std::move(fn)});
}

// Having no owner, such a call is matched by neither CancelInvoke nor IsInvoking and stays queued
// across UnloadScene.
void World::After(float seconds, std::function<void()> fn) {
    Invoke(nullptr, "", seconds, std::move(fn));
}

void World::CancelInvoke(const Component* owner, std::string_view name) {
    std::erase_if(delayedCalls_, [&](const DelayedCall& d) {
        return d.hasOwner && d.owner.get() == owner && (name.empty() || d.name == name);
    });
}

bool World::IsInvoking(const Component* owner, std::string_view name) const {
    return std::any_of(delayedCalls_.begin(), delayedCalls_.end(), [&](const DelayedCall& d) {
        return d.hasOwner && d.owner.get() == owner && (name.empty() || d.name == name);
    });
}

void World::RunDelayedCalls() {
    const double now = Time::timeAsDouble();
    // One pass: the due calls move out and the others close up, both in their order.
    std::vector<DelayedCall> due;
    auto kept = delayedCalls_.begin();
    for (auto it = delayedCalls_.begin(); it != delayedCalls_.end(); ++it) {
        if (it->due <= now + 1e-9) {
            due.push_back(std::move(*it));
        } else {
            // The test avoids moving an entry onto itself, which could leave its name or function
            // empty.
            if (kept != it) *kept = std::move(*it);
            ++kept;
        }
    }
    // The list is settled before any function runs, as those may call Invoke. A call added with no
    // delay therefore runs in the next frame.
    delayedCalls_.erase(kept, delayedCalls_.end());
    // Earlier due times go first and equal ones keep the order they were added: 3.0, 2.5, 3.0 runs
    // the 2.5 and then the two 3.0 in turn.
    std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.due < b.due; });
    for (auto& d : due) {
        if (d.hasOwner) {
            Component* c = d.owner.get();
            // Checked just before each call, because an earlier one may have destroyed this owner.
            // A merely disabled owner still gets its call.
            if (!c || c->destroying_ || c->gameObject()->IsDestroying()) continue;
        }
        d.fn();
    }
    // The same for delayed destroys (marking one for now does not touch this list).
    std::vector<Ref<Object>> dueDestroys;
    auto keptDestroy = delayedDestroys_.begin();
    for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end(); ++it) {
        if (it->due <= now + 1e-9) {
            dueDestroys.push_back(it->target);
        } else {
            if (keptDestroy != it) *keptDestroy = std::move(*it);
            ++keptDestroy;
        }
    }
    delayedDestroys_.erase(keptDestroy, delayedDestroys_.end());
    for (const Ref<Object>& target : dueDestroys)
        if (Object* o = target.get()) MarkForDestroy(*o, 0);
}

}  // namespace engine
