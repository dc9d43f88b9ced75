/*
 * Ties objects to their components and to the current World. Attaching takes ownership of a
 * component, links it back to its object and registers it, while creation, activation and lookup
 * by name are passed on to the World. The tag searches walk the World's object list here, skipping
 * empty entries and objects that are inactive or being destroyed.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject() = default;

GameObject::~GameObject() {
    // Components go first (Transform last), so none outlives its object.
    while (components_.size() > 1) components_.pop_back();
    components_.clear();
}

GameObject* GameObject::Create(std::string name) {
    return World::Current().CreateObject(std::move(name));
}

void GameObject::Attach(std::unique_ptr<Component> component, uint8_t frameCallbacks) {
    Component& c = *component;
    // The back link and the callback mask are set first, so Register and ActivateComponent receive
    // a component that already knows its object.
    c.gameObject_ = this;
    c.frameCallbacks_ = frameCallbacks;
    components_.push_back(std::move(component));
    World& world = World::Current();
    world.Register(c);
    // On an inactive object the component is only registered here.
    if (activeInHierarchy_) world.ActivateComponent(c);
}

int GameObject::ChildCount() const {
    return transform_->childCount();
}

GameObject* GameObject::ChildObject(int index) const {
    return transform_->GetChild(index)->gameObject();
}

bool GameObject::IsComponentDestroying(const Component* c) {
    return c->destroying_;
}

void GameObject::SetActive(bool active) {
    World::Current().SetActive(*this, active);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    return World::Current().Find(nameOrPath);
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (auto& p : World::Current().objects())
        if (p && p->activeInHierarchy() && !p->IsDestroying() && p->tag() == tag) return p.get();
    return nullptr;
}

// Same filter as FindWithTag; the pointers do not own their objects.
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (auto& p : World::Current().objects())
        if (p && p->activeInHierarchy() && !p->IsDestroying() && p->tag() == tag) out.push_back(p.get());
    return out;
}

}  // namespace engine
