/*
 * Makes UIPanel and UIContentScaler known to the component registry under string names, binding
 * the listed members to field names, and hands the package validator to the content check.
 */
#include "engine/fui/FuiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/ContentCheck.h"
#include "engine/fui/UIContentScaler.h"
#include "engine/fui/UIPackage.h"
#include "engine/fui/UIPanel.h"

namespace engine::fui {

void RegisterFuiComponents() {
    // The strings are separate from the C++ names, so renaming a member leaves its key unchanged.
    ComponentRegistry::Register<UIPanel>("UIPanel")
        .Field("packageName", &UIPanel::packageName)
        .Field("componentName", &UIPanel::componentName)
        .Field("position", &UIPanel::position)
        .Field("center", &UIPanel::center)
        .Field("sortingOrder", &UIPanel::sortingOrder);
    ComponentRegistry::Register<UIContentScaler>("UIContentScaler")
        .Field("designResolutionX", &UIContentScaler::designResolutionX)
        .Field("designResolutionY", &UIContentScaler::designResolutionY);
    ContentCheck::RegisterValidator("fairygui/", UIPackage::Validate);
}

}  // namespace engine::fui
