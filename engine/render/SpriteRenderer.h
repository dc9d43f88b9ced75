#pragma once
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/render/DrawList.h"

namespace engine {

// A picture in the world, drawn from a shape description (or a PNG) at the object's transform.
// Switching the component off hides it (selection highlights work that way).
class SpriteRenderer : public Component, public Drawable {
  public:
    // "rect", "roundrect", "circle", "ellipse", "polygon" or "line".
    std::string shape = "rect";
    Vector2 size{1, 1};           // world units, centred on the object
    float radius = 0;             // roundrect: corner radius; circle: radius (0: half of size.x)
    std::vector<Vector2> points;  // polygon corners / line points, in local units
    Color color = Color::white();
    Color outlineColor = Color::black();
    float outlineWidth = 0;   // world units; 0 = none
    float lineWidth = 0.05f;  // "line" only
    std::string image;        // optional PNG (resource-relative path); drawn over `size`, tinted by color
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;

    void Awake() override;
    void Draw(DrawList& list) override;
    // The sort key this sprite draws with.
    DrawKey sortKey();
    static bool IsKnownShape(const std::string& shape);

  private:
    std::string cachedLayerName_;
    int cachedLayer_ = 0;
    std::string ownerPath_;
};

}  // namespace engine
