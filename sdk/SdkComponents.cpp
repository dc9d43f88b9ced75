/*
 * Registers the framework's components first, then two SDK components under their content names; a
 * static flag makes each call after the first return at once.
 */
#include "sdk/SdkComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "framework/FrameworkComponents.h"
#include "sdk/bridge/Loom.h"
#include "sdk/device/ScreenOrientationController.h"

namespace sdk {

void RegisterSdkComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterFrameworkComponents();
    engine::ComponentRegistry::Register<bridge::Loom>("Loom");
    engine::ComponentRegistry::Register<ScreenOrientationController>("ScreenOrientationController");
}

}  // namespace sdk
