#pragma once

namespace engine::fui {

// Registers the UI-package scene components (UIPanel, UIContentScaler) and the content validator
// of "fairygui/" packages.
void RegisterFuiComponents();

}  // namespace engine::fui
