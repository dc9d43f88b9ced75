#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/ContentError.h"
#include "engine/core/Vector3.h"

namespace engine {

// What a clip does to its target object over its duration.
//   ScalePulse: local scale grows to `amount` times its base and back;
//   Flash:      the target's sprite colour goes to `color` and back;
//   Rotate:     turns the local rotation by `amount` degrees about z;
//   Slide:      moves the local position by `offset` (and back when `returns` is set);
//   Show/Hide:  activates / deactivates the target at the end of the clip.
enum class AnimClipKind { ScalePulse, Flash, Rotate, Slide, Show, Hide };

// One clip of an animator, bound to a trigger (played when it fires) or to a bool (played while it
// is true, and, for Show/Hide and Slide, undone when it turns false). In content:
//   {"name": "fire", "trigger": "atesle", "kind": "scalePulse", "duration": 0.2, "amount": 1.3}
//   {"name": "load", "bool": "start", "kind": "rotate", "duration": 1, "amount": -360, "loop": true}
//   {"name": "out", "trigger": "start", "kind": "slide", "offset": [0, -3, 0], "duration": 0.4,
//    "target": "Panel", "delay": 0.1}
struct AnimClip {
    std::string name;
    std::string trigger;
    std::string boolName;
    AnimClipKind kind = AnimClipKind::ScalePulse;
    float duration = 0.25f;
    float delay = 0;
    float amount = 1.2f;
    Vector3 offset{};
    Color color = Color::white();
    bool loop = false;
    bool returns = false;
    // A child path of the animator's object; "" is the object itself.
    std::string target;

    // Reads one clip; an error names the place and answers nothing.
    static std::optional<AnimClip> FromJson(const nlohmann::json& j, const std::string& where,
                                            ContentErrors& errors);
    static std::optional<AnimClipKind> KindFromName(const std::string& name);
    static const char* KindName(AnimClipKind kind);
};

}  // namespace engine
