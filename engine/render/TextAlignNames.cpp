/*
 * Looks an alignment name up in a fixed table in which several spellings share one value: "Top"
 * and "Bottom" stand for "Upper" and "Lower", and a bare "Left", "Center" or "Right" means the
 * middle row.
 */
#include "engine/render/TextAlignNames.h"

#include <string>
#include <utility>

namespace engine {

std::optional<TextAlign> ParseTextAlign(std::string_view name) {
    static const std::pair<const char*, TextAlign> kNames[] = {
        {"UpperLeft", TextAlign::UpperLeft},       {"UpperCenter", TextAlign::UpperCenter},
        {"UpperRight", TextAlign::UpperRight},     {"MiddleLeft", TextAlign::MiddleLeft},
        {"MiddleCenter", TextAlign::MiddleCenter}, {"MiddleRight", TextAlign::MiddleRight},
        {"LowerLeft", TextAlign::LowerLeft},       {"LowerCenter", TextAlign::LowerCenter},
        {"LowerRight", TextAlign::LowerRight},     {"TopLeft", TextAlign::UpperLeft},
        {"TopCenter", TextAlign::UpperCenter},     {"TopRight", TextAlign::UpperRight},
        {"BottomLeft", TextAlign::LowerLeft},      {"BottomCenter", TextAlign::LowerCenter},
        {"BottomRight", TextAlign::LowerRight},    {"Left", TextAlign::MiddleLeft},
        {"Center", TextAlign::MiddleCenter},       {"Right", TextAlign::MiddleRight},
    };
    // The comparison is exact, including case, so "center" or an empty name finds nothing and the
    // caller has to handle nullopt.
    for (const auto& [text, align] : kNames)
        if (name == text) return align;
    return std::nullopt;
}

}  // namespace engine
