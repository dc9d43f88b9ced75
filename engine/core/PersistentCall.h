#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

// A call wired in content: "on click, call method M of component C on object O (with argument A)".
// In content: {"target": "GameMenager", "component": "GameMenager", "method": "NextLevel", "argument": 3}.
struct PersistentCall {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    nlohmann::json argument;

    // Calls it; a missing object, component or method is logged and skipped.
    void Invoke() const;
};

// A list of content-wired calls plus calls added by code, run in that order.
class CallList {
  public:
    std::vector<PersistentCall> persistent;

    void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }
    void Invoke() const;

  private:
    std::vector<std::function<void()>> listeners_;
};

template <>
struct FieldCodec<PersistentCall> {
    static bool Read(const nlohmann::json& j, PersistentCall& out, FieldContext& ctx);
};
template <>
struct FieldCodec<CallList> {
    static bool Read(const nlohmann::json& j, CallList& out, FieldContext& ctx) {
        return FieldCodec<std::vector<PersistentCall>>::Read(j, out.persistent, ctx);
    }
};

}  // namespace engine
