/*
 * Turns a sprite's fields into draw list calls: space and sort key first, then a transform from
 * the object, one shape or image around the local origin, and the matching pop. A non-empty image
 * takes precedence over the shape.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SortingLayers.h"

namespace engine {

bool SpriteRenderer::IsKnownShape(const std::string& s) {
    return s == "rect" || s == "roundrect" || s == "circle" || s == "ellipse" || s == "polygon" ||
           s == "line";
}

void SpriteRenderer::Awake() {
    if (!IsKnownShape(shape))
        Log::Error("sprite of '" + transform()->Path() + "': unknown shape '" + shape +
                   "', drawn as a magenta box");
}

DrawKey SpriteRenderer::sortKey() {
    // The name lookup is repeated when the field changes. An empty name never counts as cached,
    // which also forces the first lookup.
    if (cachedLayerName_ != sortingLayer || cachedLayerName_.empty()) {
        cachedLayerName_ = sortingLayer;
        cachedLayer_ = SortingLayers::IndexOf(sortingLayer);
    }
    return {cachedLayer_, sortingOrder};
}

void SpriteRenderer::Draw(DrawList& list) {
    Transform* t = transform();
    Vector3 scale = t->lossyScale();
    Vector3 pos = t->position();
    list.SetSpace(DrawSpace::World);
    list.SetKey(sortKey());
    // Flipping negates the scale, and since the box is centred on the origin the picture mirrors
    // in place.
    list.PushTransform(Affine2D::TRS({pos.x, pos.y}, t->eulerAngles().z,
                                     {flipX ? -scale.x : scale.x, flipY ? -scale.y : scale.y}));
    DrawRect box{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    if (!image.empty()) {
        if (ownerPath_.empty()) ownerPath_ = t->Path();
        list.SetOwner(ownerPath_);
        list.Image(image, box, color);
    } else if (shape == "rect") {
        list.Shape(DrawOp::Rect, box, 0, {}, color, outlineColor, outlineWidth);
    } else if (shape == "roundrect") {
        list.Shape(DrawOp::RoundRect, box, radius, {}, color, outlineColor, outlineWidth);
    } else if (shape == "circle") {
        // With radius 0 and size.x 3, r is 1.5 and the box runs from -1.5 to 1.5 on both axes;
        // size.y plays no part.
        float r = radius > 0 ? radius : size.x * 0.5f;
        list.Shape(DrawOp::Ellipse, {-r, -r, 2 * r, 2 * r}, 0, {}, color, outlineColor, outlineWidth);
    } else if (shape == "ellipse") {
        list.Shape(DrawOp::Ellipse, box, 0, {}, color, outlineColor, outlineWidth);
    } else if (shape == "polygon") {
        list.Shape(DrawOp::Polygon, box, 0, points, color, outlineColor, outlineWidth);
    } else if (shape == "line") {
        list.Polyline(points, color, lineWidth);
    } else {
        list.FillRect(box, Color::magenta());
    }
    list.PopTransform();
}

}  // namespace engine
