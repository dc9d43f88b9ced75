/*
 * Lets a TextAlign field be read from JSON by name, passing the string to ParseTextAlign and
 * reporting failures through the field context.
 */
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "engine/core/ComponentRegistry.h"
#include "engine/render/DrawList.h"

namespace engine {

// "UpperLeft" ... "LowerRight" (also "TopLeft", "Center", "Left", "Right" ...) to an alignment.
std::optional<TextAlign> ParseTextAlign(std::string_view name);

template <>
struct FieldCodec<TextAlign> {
    static bool Read(const nlohmann::json& j, TextAlign& out, FieldContext& ctx) {
        // The comma expression reports the error and then returns false; `out` is written only
        // after a successful parse, so a failure leaves its earlier value.
        if (!j.is_string()) return ctx.Error("expected an alignment name such as \"MiddleCenter\""), false;
        auto parsed = ParseTextAlign(j.get<std::string>());
        if (!parsed) return ctx.Error("unknown alignment '" + j.get<std::string>() + "'"), false;
        out = *parsed;
        return true;
    }
};

}  // namespace engine
