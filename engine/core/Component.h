#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider2D;
class GameObject;
class Transform;

// A behaviour attached to a GameObject. Override only the callbacks the component uses.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    // Inline (below): components ask for their transform and state many times a step.
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D* other) {}

    // Runs the coroutine at once up to its first wait; it then resumes from the frame loop and stops
    // with this component (or when its object is deactivated).
    CoroutineId StartCoroutine(Coroutine routine);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();

    // Calls `fn` after `seconds` of scaled time unless cancelled; several calls of one name may be pending.
    void Invoke(std::string name, float seconds, std::function<void()> fn);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

  private:
    friend class GameObject;
    friend class World;
    friend class ObjectBuilder;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroying_ = false;
    uint8_t frameCallbacks_ = 0;      // FrameCallbacks bits of the concrete type
    uint32_t callbackSlots_[3] = {};  // place in the World's list of each of those callbacks
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
inline Transform* Component::transform() const {
    return gameObject_->transform();
}
inline bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
}  // namespace engine
