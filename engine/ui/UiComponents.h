#pragma once

namespace engine {

// Registers the screen-space UI components for content: Canvas, UIRect, Image, Text, Button, Toggle,
// ScrollRect, Dropdown, InputField, LayoutGroup.
void RegisterUiComponents();

}  // namespace engine
