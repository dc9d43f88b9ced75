/*
 * Holds the one table of component types that content can name, and reads vectors, colours and
 * prefabs from JSON. Each reader reports a fault through its context and returns false; a refused
 * vector or colour leaves the field as it was.
 */
#include "engine/core/ComponentRegistry.h"

#include "engine/core/Resources.h"

namespace engine {
using nlohmann::json;

// Built on the first call, so types can be registered during static initialisation in any order. A
// map keeps its entries in place as it grows, so pointers from Find stay valid.
std::map<std::string, ComponentRegistry::TypeInfo, std::less<>>& ComponentRegistry::Types() {
    static std::map<std::string, TypeInfo, std::less<>> types;
    return types;
}

const ComponentRegistry::TypeInfo* ComponentRegistry::Find(std::string_view name) {
    auto& types = Types();
    auto it = types.find(name);
    return it == types.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (auto& [name, info] : Types()) names.push_back(name);
    return names;
}

namespace {
// An array of minSize to maxSize numbers, each within a float's range.
bool NumberList(const json& j, size_t minSize, size_t maxSize) {
    if (!j.is_array() || j.size() < minSize || j.size() > maxSize) return false;
    for (auto& v : j)
        if (!JsonNumber::Fits<float>(v)) return false;
    return true;
}
}  // namespace

bool FieldCodec<Vector2>::Read(const json& j, Vector2& out, FieldContext& ctx) {
    if (!NumberList(j, 2, 2)) return ctx.Error("expected [x, y]"), false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

// Two numbers are enough; z is then 0.
bool FieldCodec<Vector3>::Read(const json& j, Vector3& out, FieldContext& ctx) {
    if (!NumberList(j, 2, 3)) return ctx.Error("expected [x, y] or [x, y, z]"), false;
    out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
    return true;
}

bool FieldCodec<Color>::Read(const json& j, Color& out, FieldContext& ctx) {
    if (j.is_string()) {
        if (auto c = Color::FromHex(j.get<std::string>())) {
            out = *c;
            return true;
        }
        return ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""), false;
    }
    if (NumberList(j, 3, 4)) {
        // Listed channels are taken as they are, neither divided by 255 nor clamped; a missing
        // alpha is 1.
        out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
               j.size() == 4 ? j[3].get<float>() : 1.0f};
        return true;
    }
    return ctx.Error("expected a colour \"#RRGGBB\" or [r, g, b, a]"), false;
}

// Null clears the field and succeeds. A path without a prefab is an error, and the field is then
// left empty.
bool FieldCodec<Prefab>::Read(const json& j, Prefab& out, FieldContext& ctx) {
    if (j.is_null()) return out = Prefab(), true;
    if (!j.is_string()) return ctx.Error("expected a resource path"), false;
    out = Resources::Load(j.get<std::string>());
    if (!out) return ctx.Error("no prefab at '" + j.get<std::string>() + "'"), false;
    return true;
}

}  // namespace engine
