/*
 * Resolves calls wired in content by name and runs them. Reading checks the component type and
 * method against the registry and leaves the target to a deferred step; invoking looks all three
 * up again, since the target may be destroyed in between.
 */
#include "engine/core/PersistentCall.h"

#include "engine/core/Log.h"

namespace engine {

void PersistentCall::Invoke() const {
    GameObject* go = target.get();
    if (!go) {
        Log::Error("call to '" + component + "." + method + "': the target object is gone");
        return;
    }
    const ComponentRegistry::TypeInfo* info = ComponentRegistry::Find(component);
    // The registry entry may be missing or have no getter; both end in the same error as an object
    // without the component.
    Component* c = info && info->get ? info->get(*go) : nullptr;
    if (!c) {
        Log::Error("call to '" + component + "." + method + "': object '" + go->name() +
                   "' has no such component");
        return;
    }
    auto m = info->methods.find(method);
    if (m == info->methods.end()) {
        Log::Error("call to '" + component + "." + method + "': no such method");
        return;
    }
    m->second(*c, argument);
}

void CallList::Invoke() const {
    for (const auto& call : persistent) call.Invoke();
    // A listener may add or remove listeners; run over a copy.
    auto listeners = listeners_;
    for (const auto& fn : listeners) fn();
}

// Returns false with one error for the first fault found; a missing argument is stored as JSON
// null.
bool FieldCodec<PersistentCall>::Read(const nlohmann::json& j, PersistentCall& out, FieldContext& ctx) {
    if (!j.is_object() || !j.contains("target") || !j.contains("component") || !j.contains("method") ||
        !j["target"].is_string() || !j["component"].is_string() || !j["method"].is_string())
        return ctx.Error("a call needs \"target\", \"component\" and \"method\" texts"), false;
    out.component = j["component"].get<std::string>();
    out.method = j["method"].get<std::string>();
    out.argument = j.value("argument", nlohmann::json());
    const ComponentRegistry::TypeInfo* info = ComponentRegistry::Find(out.component);
    if (!info) return ctx.Error("unknown component type '" + out.component + "' in a call"), false;
    if (!info->methods.count(out.method))
        return ctx.Error("component '" + out.component + "' has no method '" + out.method + "'"), false;
    // The deferred step writes through this address, so the call must stay where it is until that
    // step has run.
    PersistentCall* self = &out;
    std::string type = out.component;
    ctx.Defer(j["target"].get<std::string>(), [self, info](GameObject* go) {
        self->target = Ref<GameObject>(go);
        return true;
    });
    return true;
}

}  // namespace engine
