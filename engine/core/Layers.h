#pragma once
#include <string>
#include <string_view>

namespace engine {

// Named object layers. "IgnoreRaycast" objects are skipped by the physics point query.
class Layers {
  public:
    static constexpr int Default = 0;
    static constexpr int TransparentFX = 1;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int Water = 4;
    static constexpr int UI = 5;

    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
};

}  // namespace engine
