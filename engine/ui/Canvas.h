#pragma once
#include "engine/core/Component.h"

namespace engine {

// The root of a screen-space UI tree. Everything under it is drawn in design units above the world,
// canvases in increasing sortingOrder, and takes pointer input before the world.
class Canvas : public Component {
  public:
    int sortingOrder = 0;
};

}  // namespace engine
