#pragma once
#include "engine/core/EngineModule.h"

namespace engine {
class RenderModule;
class UISystem;
}  // namespace engine

namespace engine::fui {

// Drives the UI-package system inside the frame: in the tween step, sets texts bound to localisation
// keys again after a language change and advances transitions on unscaled time, and keeps the root registered
// with the render module (drawn above the widgets) and with the UI system (input before the widgets) once
// those modules exist. When the world shuts down the root is emptied (the loaded packages stay).
class FuiModule : public EngineModule {
  public:
    FuiModule();
    ~FuiModule() override;

    void CollectInput() override;
    void UpdateTweens() override;
    void Render() override;
    void Shutdown() override;

  private:
    void Attach();
    void Detach();

    RenderModule* renderModule_ = nullptr;
    UISystem* uiSystem_ = nullptr;
};

}  // namespace engine::fui
