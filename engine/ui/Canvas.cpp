#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine {

namespace {
// Never freed: canvases of a World that outlives the statics still leave it at their end.
std::vector<Canvas*>& Registry() {
    static auto* canvases = new std::vector<Canvas*>;
    return *canvases;
}
}  // namespace

Canvas::Canvas() {
    Registry().push_back(this);
}

Canvas::~Canvas() {
    std::erase(Registry(), this);
}

const std::vector<Canvas*>& Canvas::All() {
    return Registry();
}

}  // namespace engine
