/*
 * Draws the file stretched over the object's rectangle, or a tint-coloured box without one.
 */
#include "engine/fui/GImage.h"

namespace engine::fui {

void GImage::DrawContent(DrawList& list) {
    DrawRect box{0, 0, width_, height_};
    if (file.empty())
        list.FillRect(box, tint);
    else
        list.Image(file, box, tint, flipX);
}

}  // namespace engine::fui
