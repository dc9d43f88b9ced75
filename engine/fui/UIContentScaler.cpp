/*
 * Hands the scene's design resolution to the UI root and looks up the scene's active scaler.
 */
#include "engine/fui/UIContentScaler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/fui/GRoot.h"

namespace engine::fui {

void UIContentScaler::Awake() {
    ApplyChange();
}

void UIContentScaler::ApplyChange() {
    // Either side at zero or below is logged, and the root keeps the scale it had.
    if (designResolutionX <= 0 || designResolutionY <= 0) {
        Log::Error("fui: content scaler on '" + name() + "' has a bad design resolution " +
                   std::to_string(designResolutionX) + "x" + std::to_string(designResolutionY));
        return;
    }
    GRoot::inst()->SetContentScaleFactor(static_cast<float>(designResolutionX),
                                         static_cast<float>(designResolutionY));
}

UIContentScaler* UIContentScaler::Find() {
    if (!World::HasCurrent()) return nullptr;
    for (const auto& object : World::Current().objects()) {
        // Inactive objects and those being destroyed are passed over; the first remaining scaler
        // in object order wins.
        if (!object || !object->activeInHierarchy() || object->IsDestroying()) continue;
        if (auto* scaler = object->GetComponent<UIContentScaler>()) return scaler;
    }
    return nullptr;
}

}  // namespace engine::fui
