#pragma once
#include <string>

#include "engine/fui/GComponent.h"

namespace engine::fui {

class GLoader;
class GTextField;

enum class ButtonMode { Common, Check, Radio };

// A clickable component. Its look is its children: a text "title", a loader "icon" and a controller
// "button" with the pages "up", "down" and "selected" (each optional). Without children it draws a
// plain rounded box with the title. A click raises onClick; in Check mode it also flips `selected`,
// in Radio mode it selects; a change of `selected` raises onChanged.
class GButton : public GComponent {
  public:
    ButtonMode mode = ButtonMode::Common;
    Color fillColor{0.2f, 0.45f, 0.8f, 1};
    Color titleColor = Color::white();
    float titleSize = 30;

    std::string title() const { return title_; }
    void SetTitle(const std::string& title);
    std::string text() const override { return title_; }
    void SetText(const std::string& text) override { SetTitle(text); }
    std::string icon() const override { return icon_; }
    void SetIcon(const std::string& url) override;

    bool selected() const { return selected_; }
    void SetSelected(bool selected);
    EventListener onChanged;

    // Clicks count since creation (for tests and tools).
    int clickCount() const { return clickCount_; }
    // Runs a click as if the pointer had pressed and released on the button.
    void FireClick();

    void DrawContent(DrawList& list) override;
    GObject* HitTest(Vector2 globalPoint) override;
    uint32_t HandledPointerEvents() const override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;

    // Called once its children are in place (after loading).
    void ConstructLook();

  private:
    void UpdateState();

    std::string title_;
    std::string icon_;
    bool selected_ = false;
    bool down_ = false;
    int clickCount_ = 0;
    bool hasLook_ = false;
};

}  // namespace engine::fui
