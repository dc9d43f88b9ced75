#pragma once
#include "engine/core/Color.h"

namespace engine::fui {

// Settings shared by every UI-package object.
struct UIConfig {
    // Colour of the caret and the outline of a focused text input.
    static inline Color inputHighlightColor{0.0f, 0.6f, 1.0f, 1.0f};
    // Alpha of the dark layer behind modal windows.
    static inline float modalLayerAlpha = 0.4f;
};

}  // namespace engine::fui
