/*
 * Describes a circle as a single collider piece, and marks the shape changed only when the radius
 * really differs.
 */
#include "engine/physics/CircleCollider2D.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    MarkShapeChanged();
}

void CircleCollider2D::LocalPieces(std::vector<ColliderPiece>& out) const {
    ColliderPiece circle;
    circle.circle = true;
    circle.radius = radius_;
    out.push_back(std::move(circle));
}

}  // namespace engine
