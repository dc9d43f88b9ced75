#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonNumber.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {

class Component;

// Reads a content value into a field. Object references are resolved later, once the whole tree exists.
class FieldContext {
  public:
    FieldContext(ContentErrors& errors, std::string where, GameObject* owner = nullptr)
        : errors_(errors), ownWhere_(std::move(where)), where_(&ownWhere_), owner_(owner) {}
    FieldContext(const FieldContext&) = delete;
    FieldContext& operator=(const FieldContext&) = delete;
    // The object whose component is being read; relative references start from its tree.
    GameObject* owner() const { return owner_; }
    void Error(const std::string& message) { errors_.Add(*where_, message); }
    // Starts over at another place, whose text the caller keeps while the context reads there: a
    // builder reads every field through one context without copying each field's place.
    void ReadAt(const std::string& where) {
        where_ = &where;
        deferred_.clear();
    }
    const std::string& where() const { return *where_; }
    // Queues a reference to an object by path, resolved against the tree being built.
    void Defer(std::string path, std::function<bool(GameObject*)> assign);
    std::vector<std::pair<std::string, std::function<bool(GameObject*)>>>& deferred() { return deferred_; }

  private:
    ContentErrors& errors_;
    std::string ownWhere_;
    const std::string* where_;
    GameObject* owner_ = nullptr;
    std::vector<std::pair<std::string, std::function<bool(GameObject*)>>> deferred_;
};

// How each field type is read from JSON. Extend with a specialisation for a new field type.
template <class T, class = void>
struct FieldCodec;

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const nlohmann::json& j, T& out, FieldContext& ctx) {
        if (!j.is_number()) return ctx.Error("expected a number"), false;
        const std::optional<T> value = JsonNumber::Read<T>(j);
        if (!value) return ctx.Error(JsonNumber::Refusal(j)), false;
        out = *value;
        return true;
    }
};
template <>
struct FieldCodec<bool> {
    static bool Read(const nlohmann::json& j, bool& out, FieldContext& ctx) {
        if (!j.is_boolean()) return ctx.Error("expected true or false"), false;
        out = j.get<bool>();
        return true;
    }
};
template <>
struct FieldCodec<std::string> {
    static bool Read(const nlohmann::json& j, std::string& out, FieldContext& ctx) {
        if (!j.is_string()) return ctx.Error("expected a string"), false;
        out = j.get<std::string>();
        return true;
    }
};
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static bool Read(const nlohmann::json& j, T& out, FieldContext& ctx) {
        const std::optional<int> value = j.is_number_integer() ? JsonNumber::Read<int>(j) : std::nullopt;
        if (!value)
            return ctx.Error(j.is_number_integer() ? JsonNumber::Refusal(j) : "expected an integer"), false;
        out = static_cast<T>(*value);
        return true;
    }
};
template <>
struct FieldCodec<Vector2> {
    static bool Read(const nlohmann::json& j, Vector2& out, FieldContext& ctx);
};
template <>
struct FieldCodec<Vector3> {
    static bool Read(const nlohmann::json& j, Vector3& out, FieldContext& ctx);
};
template <>
struct FieldCodec<Color> {
    static bool Read(const nlohmann::json& j, Color& out, FieldContext& ctx);
};
template <>
struct FieldCodec<Prefab> {
    static bool Read(const nlohmann::json& j, Prefab& out, FieldContext& ctx);
};
template <>
struct FieldCodec<Ref<GameObject>> {
    static bool Read(const nlohmann::json& j, Ref<GameObject>& out, FieldContext& ctx) {
        if (j.is_null()) return out.reset(), true;
        if (!j.is_string()) return ctx.Error("expected an object path"), false;
        Ref<GameObject>* target = &out;
        ctx.Defer(j.get<std::string>(), [target](GameObject* go) {
            *target = Ref<GameObject>(go);
            return true;
        });
        return true;
    }
};
// A reference to a component: the path names its object, the component is the first of that type there.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static bool Read(const nlohmann::json& j, Ref<T>& out, FieldContext& ctx) {
        if (j.is_null()) return out.reset(), true;
        if (!j.is_string()) return ctx.Error("expected an object path"), false;
        Ref<T>* target = &out;
        ctx.Defer(j.get<std::string>(), [target](GameObject* go) {
            T* c = go->GetComponent<T>();
            *target = Ref<T>(c);
            return c != nullptr;
        });
        return true;
    }
};
template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const nlohmann::json& j, std::vector<T>& out, FieldContext& ctx) {
        if (!j.is_array()) return ctx.Error("expected a list"), false;
        out.clear();
        out.reserve(j.size());  // deferred references point into the list: no reallocation after this
        bool ok = true;
        for (const auto& item : j) {
            out.emplace_back();
            ok = FieldCodec<T>::Read(item, out.back(), ctx) && ok;
        }
        return ok;
    }
};

// Field types whose content value is plain data: reading one needs nothing but the value (no object
// reference, no resource look-up), so a content node's value reads the same for every object built from it.
template <class T>
struct PlainField : std::bool_constant<std::is_arithmetic_v<T> || std::is_enum_v<T>> {};
template <>
struct PlainField<std::string> : std::true_type {};
template <>
struct PlainField<Vector2> : std::true_type {};
template <>
struct PlainField<Vector3> : std::true_type {};
template <>
struct PlainField<Color> : std::true_type {};
template <class T>
struct PlainField<std::vector<T>> : PlainField<T> {};

// Whether content must set a field. Said where the field is declared, so a field cannot be declared in one
// place and forgotten in a second list of required names.
enum class FieldNeed { Optional, Required };

// The component types content may name, each with the fields content may set.
class ComponentRegistry {
  public:
    using Setter = std::function<bool(Component&, const nlohmann::json&, FieldContext&)>;
    // How content sets one field. Plain fields can also be read once, away from any component
    // (`decode`, nullptr on a fault), and that value copied into each component built (`assign`).
    struct FieldReader {
        Setter read;
        std::function<std::shared_ptr<const void>(const nlohmann::json&, FieldContext&)> decode;
        std::function<void(Component&, const void*)> assign;
    };
    // A method content may call (a button's click, say), with an optional argument from content.
    using Method = std::function<void(Component&, const nlohmann::json& argument)>;
    struct TypeInfo {
        std::string name;
        std::function<Component*(GameObject&)> add;
        std::function<Component*(GameObject&)> get;
        std::map<std::string, FieldReader, std::less<>> fields;
        std::map<std::string, Method, std::less<>> methods;
        // Fields every entry of this type must set (declared with FieldNeed::Required): content that
        // leaves one out is an error.
        std::vector<std::string> required;
    };

    template <class T>
    class Builder {
      public:
        explicit Builder(TypeInfo& info) : info_(info) {}
        template <class F>
        Builder& Field(const std::string& name, F T::*member, FieldNeed need = FieldNeed::Optional) {
            FieldReader reader;
            reader.read = [member](Component& c, const nlohmann::json& j, FieldContext& ctx) {
                return FieldCodec<F>::Read(j, static_cast<T&>(c).*member, ctx);
            };
            if constexpr (PlainField<F>::value) {
                reader.decode = &Decode<F>;
                reader.assign = [member](Component& c, const void* value) {
                    static_cast<T&>(c).*member = *static_cast<const F*>(value);
                };
            }
            SetField(name, std::move(reader), need);
            return *this;
        }
        // A field held in a member struct of the component (a group of values, say).
        template <class S, class F>
        Builder& Field(const std::string& name, S T::*group, F S::*member,
                       FieldNeed need = FieldNeed::Optional) {
            FieldReader reader;
            reader.read = [group, member](Component& c, const nlohmann::json& j, FieldContext& ctx) {
                return FieldCodec<F>::Read(j, static_cast<T&>(c).*group.*member, ctx);
            };
            if constexpr (PlainField<F>::value) {
                reader.decode = &Decode<F>;
                reader.assign = [group, member](Component& c, const void* value) {
                    static_cast<T&>(c).*group.*member = *static_cast<const F*>(value);
                };
            }
            SetField(name, std::move(reader), need);
            return *this;
        }
        // A field handed to a setter of the component (or of a base class), read with the value's codec.
        template <class B, class V>
        Builder& Property(const std::string& name, void (B::*setter)(V),
                          FieldNeed need = FieldNeed::Optional) {
            using Value = std::decay_t<V>;
            FieldReader reader;
            reader.read = [setter](Component& c, const nlohmann::json& j, FieldContext& ctx) {
                Value value{};
                if (!FieldCodec<Value>::Read(j, value, ctx)) return false;
                (static_cast<T&>(c).*setter)(std::move(value));
                return true;
            };
            if constexpr (PlainField<Value>::value) {
                reader.decode = &Decode<Value>;
                reader.assign = [setter](Component& c, const void* value) {
                    (static_cast<T&>(c).*setter)(Value(*static_cast<const Value*>(value)));
                };
            }
            SetField(name, std::move(reader), need);
            return *this;
        }
        // A field with its own reader (for values that need conversion or validation).
        Builder& Custom(const std::string& name,
                        std::function<bool(T&, const nlohmann::json&, FieldContext&)> f,
                        FieldNeed need = FieldNeed::Optional) {
            FieldReader reader;
            reader.read = [f](Component& c, const nlohmann::json& j, FieldContext& ctx) {
                return f(static_cast<T&>(c), j, ctx);
            };
            SetField(name, std::move(reader), need);
            return *this;
        }

        // A method without arguments that content may call.
        Builder& Method(const std::string& name, void (T::*method)()) {
            info_.methods[name] = [method](Component& c, const nlohmann::json&) {
                (static_cast<T&>(c).*method)();
            };
            return *this;
        }
        // A method taking one argument that content gives (a number, text or bool). A number the
        // argument's type does not hold makes no call.
        template <class A>
        Builder& Method(const std::string& name, void (T::*method)(A)) {
            using Arg = std::decay_t<A>;
            info_.methods[name] = [method, name](Component& c, const nlohmann::json& arg) {
                Arg value{};
                if constexpr (std::is_same_v<Arg, std::string>) {
                    if (arg.is_string()) value = arg.get<std::string>();
                } else if constexpr (std::is_same_v<Arg, bool>) {
                    if (arg.is_boolean()) value = arg.get<bool>();
                } else if (arg.is_number()) {
                    const std::optional<Arg> number = JsonNumber::Read<Arg>(arg);
                    if (!number) {
                        Log::Error("call to '" + name + "': " + JsonNumber::Refusal(arg) + "; not called");
                        return;
                    }
                    value = *number;
                }
                (static_cast<T&>(c).*method)(value);
            };
            return *this;
        }

      private:
        template <class F>
        static std::shared_ptr<const void> Decode(const nlohmann::json& j, FieldContext& ctx) {
            auto value = std::make_shared<F>();
            if (!FieldCodec<F>::Read(j, *value, ctx)) return nullptr;
            return value;
        }
        // Declares the field; a required one is listed once, however often the type is registered again.
        void SetField(const std::string& name, FieldReader reader, FieldNeed need) {
            if (info_.fields.insert_or_assign(name, std::move(reader)).second) ++version_;
            auto listed = std::find(info_.required.begin(), info_.required.end(), name);
            if (need == FieldNeed::Required && listed == info_.required.end()) info_.required.push_back(name);
            if (need == FieldNeed::Optional && listed != info_.required.end()) info_.required.erase(listed);
        }
        TypeInfo& info_;
    };

    // Registers the type under `name`; each component content adds is made with `args` (several names
    // may share one class, told apart by what they pass).
    template <class T, class... Args>
    static Builder<T> Register(const std::string& name, Args... args) {
        auto [entry, added] = Types().try_emplace(name);
        if (added) ++version_;
        TypeInfo& info = entry->second;
        info.name = name;
        info.add = [args...](GameObject& go) -> Component* { return go.AddComponent<T>(args...); };
        info.get = [](GameObject& go) -> Component* { return go.GetComponent<T>(); };
        return Builder<T>(info);
    }
    static const TypeInfo* Find(std::string_view name);
    static std::vector<std::string> Names();
    // Changes whenever a new type or field name is registered, so what was looked up (and not found) here
    // can be looked up again. Types and fields are never removed; registering a name again replaces its
    // functions in place, where earlier look-ups still reach them.
    static uint64_t Version() { return version_; }

  private:
    static std::map<std::string, TypeInfo, std::less<>>& Types();
    static inline uint64_t version_ = 0;
};

}  // namespace engine
