/*
 * Holds the program's two registration points: one for the component types of the engine,
 * framework and game layers, one for the command-line modes. A new layer adds its call here.
 */
#include "account/AccountComponents.h"
#include "app/App.h"
#include "app/DemoComponents.h"
#include "app/FrameworkDemo.h"
#include "battle/BattleCommands.h"
#include "battle/BattleComponents.h"
#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/fui/FuiComponents.h"
#include "engine/fx/FxComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/tween/TweenComponents.h"
#include "engine/ui/UiComponents.h"
#include "framework/FrameworkComponents.h"
#include "meta/MetaComponents.h"
#include "sdk/SdkComponents.h"

namespace app {

void RegisterAllComponents() {
    // Makes every call after the first return at once. The flag is set before the work starts, so
    // a nested call would return too.
    static bool done = false;
    if (done) return;
    done = true;
    engine::RegisterPhysicsComponents();
    engine::RegisterCameraComponent();
    engine::RegisterRenderComponents();
    engine::RegisterUiComponents();
    engine::tween::RegisterTweenComponents();
    engine::RegisterAnimComponents();
    engine::RegisterAudioComponents();
    engine::RegisterFxComponents();
    engine::fui::RegisterFuiComponents();
    RegisterFrameworkComponents();
    sdk::RegisterSdkComponents();
    UserLogin::RegisterAccountComponents();
    RegisterMetaComponents();
    RegisterBattleComponents();
    RegisterDemoComponents();
    RegisterFrameworkDemoComponents();
}

// Has to run before Options::Parse, which asks the registered modes about each flag it doesn't
// handle itself.
void RegisterCommandModes() {
    BattleCommands::Register();
}

}  // namespace app
