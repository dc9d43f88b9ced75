#pragma once
#include <limits>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

// Queries and settings of the current World's 2D physics. Queries see colliders on the "IgnoreRaycast"
// layer never, and objects being destroyed never; transforms moved since the last step are synced first.
class Physics2D {
  public:
    static Vector2 gravity();
    static void SetGravity(Vector2 gravity);

    // The top-most collider under the point: smallest world z first (nearer the camera), then the most
    // recently created. nullptr when there is none.
    static Collider2D* OverlapPoint(Vector2 point);
    // Every collider under the point, top-most first.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point);
    // The first collider along the ray. A zero direction or a zero distance is the point query at
    // `origin`; a ray that starts inside a collider hits it at distance 0.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity());
};

}  // namespace engine
