#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider2D;
class Component;
class GameObject;

// The running scene: it owns every object and drives the frame in the engine's fixed order (see
// RunFrame). One World is current at a time; tests make their own.
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();
    // Unique per World of the run (an address may be reused by a later one).
    uint64_t serial() const { return serial_; }

    // Runs one frame of `frameSeconds` of real time: scene switch, input, time, fixed steps, Update,
    // coroutines and delayed calls, tweens, LateUpdate, destruction, drawing.
    void RunFrame(double frameSeconds);
    // Convenience for tests and tools: runs frames of `frameSeconds` until `seconds` of real time passed.
    void RunFor(double seconds, double frameSeconds = 1.0 / 60.0);
    void RunFrames(int frames, double frameSeconds = 1.0 / 60.0);

    template <class T, class... Args>
    T* AddModule(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        modules_.push_back(std::move(owned));
        return raw;
    }
    // Hot (components ask for their module every frame): the answer is kept per module type and looked up
    // again only in another World or after a module was added. Modules are never removed from a World.
    template <class T>
    T* GetModule() const {
        struct Cached {
            uint64_t world = 0;
            size_t moduleCount = 0;
            T* module = nullptr;
        };
        static thread_local Cached cached;
        if (cached.world != serial_ || cached.moduleCount != modules_.size()) {
            cached = {serial_, modules_.size(), nullptr};
            for (auto& m : modules_)
                if (auto* t = dynamic_cast<T*>(m.get())) {
                    cached.module = t;
                    break;
                }
        }
        return cached.module;
    }
    // Drawing is switched off in headless runs.
    void SetRenderingEnabled(bool enabled) { renderingEnabled_ = enabled; }
    bool renderingEnabled() const { return renderingEnabled_; }

    // --- object bookkeeping (used by GameObject, Component, the content loader and scenes) ---
    GameObject* CreateObject(std::string name, bool activate = true);
    // Enters a new component in the lists of the per-frame callbacks its type overrides.
    void Register(Component& component);
    // Runs Awake/OnEnable for a freshly built tree that is active in the hierarchy.
    void Activate(GameObject& root);
    void SetActive(GameObject& object, bool active);
    void SetComponentEnabled(Component& component, bool enabled);
    // Awake and OnEnable for a component added to an object that is already active.
    void ActivateComponent(Component& component);
    void OnParentChanged(GameObject& object);
    void MarkForDestroy(Object& object, float delay);
    void DontDestroyOnLoad(GameObject& object);
    // Destroys every object of the current scene (not the persistent ones) and opens a new scene id.
    void UnloadScene();
    int currentSceneId() const { return sceneId_; }

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // Whether the object is one of this World's (and not of another World alive at the same time).
    bool Contains(const GameObject& object) const;
    // Where the object stands among the World's objects; roots are walked in this order.
    size_t IndexOf(const GameObject& object) const;
    GameObject* Find(std::string_view nameOrPath) const;
    std::vector<GameObject*> Roots() const;

    // Delivers a trigger-enter to every live behaviour of `target`; nothing when it is being destroyed.
    void SendTriggerEnter(GameObject& target, Collider2D* other);

    // --- coroutines and delayed calls ---
    CoroutineId StartCoroutine(Component* owner, Coroutine routine);
    void StopCoroutine(CoroutineId id);
    void StopCoroutines(const Component* owner);
    void Invoke(Component* owner, std::string name, float seconds, std::function<void()> fn);
    void CancelInvoke(const Component* owner, std::string_view name);  // empty name: all of the owner
    bool IsInvoking(const Component* owner, std::string_view name) const;
    // Calls `fn` after `seconds` of scaled time, owned by nobody (engine services use it).
    void After(float seconds, std::function<void()> fn);

  private:
    struct CoroutineEntry;
    struct DelayedCall;
    struct DelayedDestroy;

    void RunFixedSteps();
    void RunPendingStarts();
    enum CallbackList { kFixedUpdateList, kUpdateList, kLateUpdateList, kCallbackLists };
    template <class F>
    void ForEachLiveBehaviour(CallbackList list, F&& f);
    void Unregister(Component& component);
    void ResumeCoroutines(bool fixedPhase);
    void Resume(CoroutineEntry& entry);
    void RunDelayedCalls();
    void FlushDestroyed();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void CallEnable(Component& c);
    void CallDisable(Component& c);
    void RefreshHierarchy(GameObject& object, bool parentActive);
    // Closes the holes destroyed objects left in the object list, and in each callback list once holes
    // are a quarter of it (or always, with `everything`): walks skip holes, so closing them is only
    // worth it in bulk.
    void Compact(bool everything = false);

    std::vector<std::unique_ptr<EngineModule>> modules_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    // Per callback, the behaviours whose type overrides it, in the order they were added. A removed one
    // leaves a nullptr until the next compaction, so a walk in progress is not disturbed.
    std::vector<Component*> callbackLists_[kCallbackLists];
    size_t callbackHoles_[kCallbackLists] = {};
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<std::unique_ptr<CoroutineEntry>> coroutines_;
    std::vector<DelayedCall> delayedCalls_;
    std::vector<DelayedDestroy> delayedDestroys_;
    uint64_t serial_;  // unique per World of the run, unlike its address
    uint64_t nextId_ = 1;
    int sceneId_ = 1;
    bool renderingEnabled_ = true;
    bool needsCompact_ = false;
    World* previous_ = nullptr;
};

}  // namespace engine
