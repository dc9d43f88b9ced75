#pragma once
#include <memory>

#include "engine/fui/GComponent.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UIInput.h"

namespace engine::fui {

// The root of every UI-package tree on screen, with two layers: the normal layer (dialogs, panels)
// and the top layer above it (tips, pop-ups). Its size is the design resolution fitted to the
// 1920x1080 design screen: with a design resolution of w x h the content is scaled by
// contentScaleFactor = min(1920 / w, 1080 / h), and width() x height() is the screen in root units.
// It is drawn above the screen-space widgets and takes the pointer before them.
class GRoot : public GComponent, public Drawable, public UIPointerSource {
  public:
    static constexpr float kScreenWidth = 1920;
    static constexpr float kScreenHeight = 1080;
    // Draw layer and pointer layer of the root (above every canvas).
    static constexpr int kLayer = 10000;

    // The one root of the process (created on first use).
    static GRoot* inst();
    // Disposes everything on the root and starts with an empty one (tests, scene tools).
    static void Reset();

    GComponent* normalLayer() const { return normal_.get(); }
    GComponent* topLayer() const { return top_.get(); }

    // Adds to the normal layer.
    GObject* AddChild(GObjectPtr child);
    // Shows an object on the top layer (tips, pop-ups).
    void ShowPopup(GObjectPtr popup);
    void HidePopup(GObject* popup);

    // --- the content scaler ---
    void SetContentScaleFactor(float designWidth, float designHeight);
    float contentScaleFactor() const { return scaleFactor_; }
    Vector2 designResolution() const { return design_; }

    void Draw(DrawList& list) override;
    int PointerLayer() const override { return kLayer; }
    UIPointerTarget* PickTarget(Vector2 designPoint) override;

    GRoot();
    ~GRoot() override;

  private:
    void Layout();

    std::shared_ptr<GComponent> normal_;
    std::shared_ptr<GComponent> top_;
    Vector2 design_{kScreenWidth, kScreenHeight};
    float scaleFactor_ = 1;
};

}  // namespace engine::fui
