/*
 * Makes TweenPlayer loadable from JSON content by registering its fields under their content
 * names. Plain members are bound directly, while enum members go through custom readers that match
 * a name against a table or, for eases, call ParseEase. A reader that fails reports through the
 * FieldContext, returns false and leaves the member as it was.
 */
#include "engine/tween/TweenComponents.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/tween/TweenPlayer.h"

namespace engine::tween {

namespace {

// Reads a content name into one of the listed values, reporting the names it accepts otherwise.
template <class E, size_t N>
bool ReadName(const nlohmann::json& j, E& out, FieldContext& ctx,
              const std::array<std::pair<std::string_view, E>, N>& names) {
    // Collected while searching, for the error text only; for kLookAxes it ends as "none",
    // "right", "up".
    std::string accepted;
    for (const auto& [name, value] : names) {
        // The type test comes first because get<std::string>() throws on a JSON value that is not
        // a string. The comma expression stores the value, then returns true.
        if (j.is_string() && j.get<std::string>() == name) return out = value, true;
        accepted += (accepted.empty() ? "\"" : ", \"") + std::string(name) + "\"";
    }
    ctx.Error("expected one of " + accepted + ", got " + j.dump());
    return false;
}

// These names are matched exactly, case included, so renaming an entry makes content that uses the
// old name fail to load that field.
constexpr std::array<std::pair<std::string_view, TweenPlayer::Kind>, 6> kKinds{{
    {"move", TweenPlayer::Kind::Move},
    {"scale", TweenPlayer::Kind::Scale},
    {"rotate", TweenPlayer::Kind::Rotate},
    {"path", TweenPlayer::Kind::Path},
    {"shake", TweenPlayer::Kind::Shake},
    {"punch", TweenPlayer::Kind::Punch},
}};
constexpr std::array<std::pair<std::string_view, LoopType>, 3> kLoopTypes{{
    {"Restart", LoopType::Restart},
    {"Yoyo", LoopType::Yoyo},
    {"Incremental", LoopType::Incremental},
}};
constexpr std::array<std::pair<std::string_view, PathType>, 2> kPathTypes{{
    {"Linear", PathType::Linear},
    {"CubicBezier", PathType::CubicBezier},
}};
constexpr std::array<std::pair<std::string_view, PathLookAxis>, 3> kLookAxes{{
    {"none", PathLookAxis::None},
    {"right", PathLookAxis::Right},
    {"up", PathLookAxis::Up},
}};

bool ReadEase(TweenPlayer& player, const nlohmann::json& j, FieldContext& ctx) {
    // A value that is not a string and a name ParseEase does not know both fall through to the
    // same error.
    if (j.is_string())
        if (auto ease = ParseEase(j.get<std::string>())) return player.ease = *ease, true;
    ctx.Error("expected an ease name such as \"OutQuad\", got " + j.dump());
    return false;
}

}  // namespace

void RegisterTweenComponents() {
    // A new enum member needs a name table and a Custom reader like those here.
    ComponentRegistry::Register<TweenPlayer>("TweenPlayer")
        .Custom("kind", [](TweenPlayer& p, const nlohmann::json& j,
                           FieldContext& ctx) { return ReadName(j, p.kind, ctx, kKinds); })
        .Field("to", &TweenPlayer::to)
        .Field("path", &TweenPlayer::path)
        .Custom("pathType", [](TweenPlayer& p, const nlohmann::json& j,
                               FieldContext& ctx) { return ReadName(j, p.pathType, ctx, kPathTypes); })
        .Custom("lookAt", [](TweenPlayer& p, const nlohmann::json& j,
                             FieldContext& ctx) { return ReadName(j, p.lookAt, ctx, kLookAxes); })
        .Field("duration", &TweenPlayer::duration)
        .Custom("ease", ReadEase)
        .Field("loops", &TweenPlayer::loops)
        .Custom("loopType", [](TweenPlayer& p, const nlohmann::json& j,
                               FieldContext& ctx) { return ReadName(j, p.loopType, ctx, kLoopTypes); })
        .Field("delay", &TweenPlayer::delay)
        .Field("relative", &TweenPlayer::relative)
        .Field("unscaled", &TweenPlayer::unscaled)
        .Field("log", &TweenPlayer::log);
}

}  // namespace engine::tween
