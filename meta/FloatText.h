#pragma once
#include <string>

#include "engine/core/NumberText.h"

// The default float text form of coins and stocks: C's "%.7g", culture-neutral ("2500", "12.5").
inline std::string FloatText(float value) {
    return engine::NumberText::Float(value);
}
