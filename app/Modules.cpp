#include "app/Modules.h"

#include "engine/audio/AudioModule.h"
#include "engine/core/World.h"
#include "engine/fui/FuiModule.h"
#include "engine/input/InputModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/tween/TweenModule.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiComponents.h"

namespace app {

void AddEngineModules(engine::World& world, const Options& options) {
    // The component types these modules serve; registering twice is harmless, so this holds even
    // before the app's registration lists them.
    engine::RegisterCameraComponent();
    engine::RegisterRenderComponents();
    engine::RegisterUiComponents();

    world.AddModule<engine::InputModule>();
    // After the input module: it takes each press for the UI before the world sees it.
    world.AddModule<engine::UISystem>();
    world.AddModule<engine::PhysicsModule>();
    world.AddModule<engine::tween::TweenModule>();
    world.AddModule<engine::fui::FuiModule>();
    world.AddModule<engine::AudioModule>(options.headless ? engine::AudioModule::Mode::Null
                                                          : engine::AudioModule::Mode::Device);
}

}  // namespace app
