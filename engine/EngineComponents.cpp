/*
 * Runs the registration function of each engine area, from physics to the UI packages, at most
 * once per process behind a static flag.
 */
#include "engine/EngineComponents.h"

#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/fui/FuiComponents.h"
#include "engine/fx/FxComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/tween/TweenComponents.h"
#include "engine/ui/UiComponents.h"

namespace engine {

void RegisterEngineComponents() {
    static bool done = false;
    if (done) return;
    // Set before the calls below, so a registration that led back here would return at once
    // instead of recursing.
    done = true;
    RegisterPhysicsComponents();
    RegisterCameraComponent();
    RegisterRenderComponents();
    RegisterUiComponents();
    tween::RegisterTweenComponents();
    RegisterAnimComponents();
    RegisterAudioComponents();
    RegisterFxComponents();
    fui::RegisterFuiComponents();
}

}  // namespace engine
