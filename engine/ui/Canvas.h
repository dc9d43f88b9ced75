#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// The root of a screen-space UI tree. Everything under it is drawn in design units above the world,
// canvases in increasing sortingOrder, and takes pointer input before the world.
class Canvas : public Component {
  public:
    Canvas();
    ~Canvas() override;

    int sortingOrder = 0;

    // Every canvas that exists, of every World, in no particular order: a press looks among these few
    // instead of walking the whole scene for them.
    static const std::vector<Canvas*>& All();
};

}  // namespace engine
