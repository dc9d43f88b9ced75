/*
 * Forwards a component's calls to its game object or to the current World, which is passed this
 * component as the owner of its coroutines and delayed calls. The name and tag calls dereference
 * gameObject_ unchecked, so they need an attached component.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

const std::string& Component::name() const {
    return gameObject_->name();
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}

void Component::SetEnabled(bool enabled) {
    // The flag is not written here; the World receives the component and the requested state.
    World::Current().SetComponentEnabled(*this, enabled);
}

CoroutineId Component::StartCoroutine(Coroutine routine) {
    return World::Current().StartCoroutine(this, std::move(routine));
}
void Component::StopCoroutine(CoroutineId id) {
    World::Current().StopCoroutine(id);
}
void Component::StopAllCoroutines() {
    World::Current().StopCoroutines(this);
}

void Component::Invoke(std::string name, float seconds, std::function<void()> fn) {
    World::Current().Invoke(this, std::move(name), seconds, std::move(fn));
}
void Component::CancelInvoke(std::string_view name) {
    // An empty name does nothing here: the call ends without reaching the World.
    if (!name.empty()) World::Current().CancelInvoke(this, name);
}
void Component::CancelInvoke() {
    World::Current().CancelInvoke(this, "");
}
bool Component::IsInvoking(std::string_view name) const {
    return World::Current().IsInvoking(this, name);
}

}  // namespace engine
