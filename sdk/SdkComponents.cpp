/*
 * Makes two SDK components available under text names; registration must come before content that
 * uses those names is loaded.
 */
#include "sdk/SdkComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "sdk/bridge/Loom.h"
#include "sdk/device/ScreenOrientationController.h"

namespace sdk {

void RegisterSdkComponents() {
    engine::ComponentRegistry::Register<bridge::Loom>("Loom");
    engine::ComponentRegistry::Register<ScreenOrientationController>("ScreenOrientationController");
}

}  // namespace sdk
