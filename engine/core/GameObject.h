#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ComponentCast.h"
#include "engine/core/FrameCallbacks.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class Transform;
namespace json_detail {
struct SourceNode;
}

// A named scene object with a tag, a layer, an active flag, a Transform and components.
class GameObject : public Object {
  public:
    // Creates an empty active object in the current scene.
    static GameObject* Create(std::string name = "GameObject");

    ~GameObject() override;

    Transform* transform() const { return transform_; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // True from Destroy() on: the object gets no further callbacks.
    bool IsDestroying() const { return destroying_; }
    // 0 for objects kept across scene loads, otherwise the load number of the scene that made it.
    int sceneId() const { return sceneId_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned), FrameCallbacks::Of<T>());
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !IsComponentDestroying(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !IsComponentDestroying(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Finds an active object by name, or by path: "/SoundManager" is a root object, "Canvas/Panel" a path
    // from a root. Answers nullptr when there is none.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // The content node this object was built from, so it can be copied; empty for objects made in code.
    const std::shared_ptr<const json_detail::SourceNode>& source() const { return source_; }

  private:
    friend class World;
    friend class Transform;
    friend class ObjectBuilder;
    GameObject();
    void Attach(std::unique_ptr<Component> component, uint8_t frameCallbacks);
    static bool IsComponentDestroying(const Component* c);
    int ChildCount() const;
    GameObject* ChildObject(int index) const;

    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    int sceneId_ = 0;
    size_t worldIndex_ = 0;  // place in the World's object list
    std::shared_ptr<const json_detail::SourceNode> source_;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* self = GetComponent<T>()) return self;
    for (int i = 0; i < ChildCount(); ++i)
        if (T* found = ChildObject(i)->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}
template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* c : GetComponents<T>()) out.push_back(c);
    for (int i = 0; i < ChildCount(); ++i)
        for (T* c : ChildObject(i)->GetComponentsInChildren<T>(includeInactive)) out.push_back(c);
    return out;
}
}  // namespace engine
