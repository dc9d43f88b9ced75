/*
 * Gives the physics code a rectangle as one four-point convex piece.
 */
#include "engine/physics/BoxCollider2D.h"

namespace engine {

void BoxCollider2D::SetSize(Vector2 size) {
    if (size == size_) return;
    size_ = size;
    MarkShapeChanged();
}

void BoxCollider2D::LocalPieces(std::vector<ColliderPiece>& out) const {
    float hx = size_.x * 0.5f, hy = size_.y * 0.5f;
    ColliderPiece box;
    // Size {2, 1} gives corners from {-1, -0.5} to {1, 0.5}.
    box.points = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    out.push_back(std::move(box));
}

}  // namespace engine
