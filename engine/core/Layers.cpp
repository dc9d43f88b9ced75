/*
 * Maps layer names to numbers and back by scanning one small table in order.
 */
#include "engine/core/Layers.h"

#include <array>
#include <utility>

namespace engine {
namespace {
// Layer 2 has two spellings, and both are accepted as input. The first one listed wins on the way
// back, so LayerToName(2) gives "IgnoreRaycast".
constexpr std::array<std::pair<std::string_view, int>, 6> kLayers{{{"Default", Layers::Default},
                                                                   {"TransparentFX", Layers::TransparentFX},
                                                                   {"IgnoreRaycast", Layers::IgnoreRaycast},
                                                                   {"Ignore Raycast", Layers::IgnoreRaycast},
                                                                   {"Water", Layers::Water},
                                                                   {"UI", Layers::UI}}};
}

int Layers::NameToLayer(std::string_view name) {
    for (auto& [n, v] : kLayers)
        if (n == name) return v;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    for (auto& [n, v] : kLayers)
        if (v == layer) return std::string(n);
    // Layer 3 has no entry and becomes "3", which NameToLayer would answer with -1.
    return std::to_string(layer);
}

}  // namespace engine
