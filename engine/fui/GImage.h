#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/fui/GObject.h"

namespace engine::fui {

// A picture: a PNG file under the resource root stretched over the object, multiplied by `tint`.
// Without a file it is a box of the tint colour. A missing file draws a magenta box (the renderer
// reports it once).
class GImage : public GObject {
  public:
    std::string file;
    Color tint = Color::white();
    bool flipX = false;

    Color color() const override { return tint; }
    void SetColor(Color color) override { tint = color; }
    void DrawContent(DrawList& list) override;
};

}  // namespace engine::fui
