#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A circle centred on the object (plus offset); a non-uniform scale uses the larger axis.
class CircleCollider2D : public Collider2D {
  public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    void LocalPieces(std::vector<ColliderPiece>& out) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace engine
