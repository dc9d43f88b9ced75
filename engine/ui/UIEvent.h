#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/PersistentCall.h"
#include "engine/core/Vector2.h"

namespace engine {

// A widget event that carries a value (a toggle's state, a drop-down index, a field's text, a scroll
// position). Code adds typed listeners; content wires calls as for buttons. A wired call without an
// "argument" receives the event's value, one with an argument receives that fixed argument.
template <class T>
class UIEvent {
  public:
    std::vector<PersistentCall> persistent;

    void AddListener(std::function<void(const T&)> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size() + persistent.size(); }

    void Invoke(const T& value) const {
        for (const auto& call : persistent) {
            if (call.argument.is_null())
                InvokeWithValue(call, ToJson(value));
            else
                call.Invoke();
        }
        auto listeners = listeners_;  // a listener may change the list
        for (const auto& fn : listeners) fn(value);
    }

  private:
    static nlohmann::json ToJson(const T& value) {
        if constexpr (std::is_same_v<T, Vector2>)
            return nlohmann::json::array({value.x, value.y});
        else
            return nlohmann::json(value);
    }
    static void InvokeWithValue(const PersistentCall& call, const nlohmann::json& value) {
        PersistentCall withValue = call;
        withValue.argument = value;
        withValue.Invoke();
    }

    std::vector<std::function<void(const T&)>> listeners_;
};

template <class T>
struct FieldCodec<UIEvent<T>> {
    static bool Read(const nlohmann::json& j, UIEvent<T>& out, FieldContext& ctx) {
        return FieldCodec<std::vector<PersistentCall>>::Read(j, out.persistent, ctx);
    }
};

}  // namespace engine
