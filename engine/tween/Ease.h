#pragma once
#include <optional>
#include <string_view>

namespace engine::tween {

// The easing curves of the usual tween engines (Robert Penner's equations).
// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

// Every tween eases Out-Quad unless told otherwise (sequences excepted: they run Linear).
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased fraction for a time fraction t in [0, 1]; 0 maps to 0 and 1 to 1, Back and Elastic overshoot
// in between. t outside [0, 1] is clamped.
float Evaluate(Ease ease, float t);

// The ease of a content name such as "OutQuad" or "Linear"; nothing for an unknown name.
std::optional<Ease> ParseEase(std::string_view name);
// The content name of an ease ("InOutSine").
std::string_view EaseName(Ease ease);

}  // namespace engine::tween
