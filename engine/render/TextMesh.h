#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/DrawList.h"

namespace engine {

// Text standing in the world at the object's transform (score popups), sized in world units.
class TextMesh : public Component, public Drawable {
  public:
    std::string text;
    float fontSize = 0.5f;  // world units (cap height plus descent)
    Color color = Color::white();
    TextAlign alignment = TextAlign::MiddleCenter;  // where the object's position lies on the text
    float outlineWidth = 0;                         // world units
    Color outlineColor = Color::black();
    bool bold = false;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;

    void Draw(DrawList& list) override;

  private:
    std::string cachedLayerName_;
    int cachedLayer_ = 0;
    std::string ownerPath_;
};

}  // namespace engine
