/*
 * Sends a text component to the draw list in world space, under the object's transform and with a
 * style built from its fields. Empty text returns before any list state is touched.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/Transform.h"
#include "engine/render/SortingLayers.h"

namespace engine {

void TextMesh::Draw(DrawList& list) {
    if (text.empty()) return;
    // The layer index is looked up again when the name changes, and on each draw while the name is
    // empty.
    if (cachedLayerName_ != sortingLayer || cachedLayerName_.empty()) {
        cachedLayerName_ = sortingLayer;
        cachedLayer_ = SortingLayers::IndexOf(sortingLayer);
    }
    if (ownerPath_.empty()) ownerPath_ = transform()->Path();
    Transform* t = transform();
    Vector3 pos = t->position();
    Vector3 scale = t->lossyScale();
    list.SetSpace(DrawSpace::World);
    list.SetKey({cachedLayer_, sortingOrder});
    list.SetOwner(ownerPath_);
    list.PushTransform(Affine2D::TRS({pos.x, pos.y}, t->eulerAngles().z, {scale.x, scale.y}));
    TextStyle style;
    style.fontSize = fontSize;
    style.color = color;
    style.align = alignment;
    style.outlineWidth = outlineWidth;
    style.outlineColor = outlineColor;
    style.bold = bold;
    list.Text(text, {0, 0, 0, 0}, style);
    list.PopTransform();
}

}  // namespace engine
