#pragma once
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UIInput.h"

namespace engine {

// A drop-down: shows the selected option; a click opens the option list above everything else, a
// click on an option selects it (value = its index) and closes the list, a click elsewhere closes it.
// A click also gives it the keyboard focus: Up and Down select the previous or next option, Enter opens
// or closes the list, Escape closes it.
class Dropdown : public Component, public Drawable, public UIPointerTarget {
  public:
    std::vector<std::string> options;
    int value = 0;
    bool interactable = true;
    UIEvent<int> onValueChanged;
    float fontSize = 28;
    Color textColor = Color::black();
    Color backgroundColor = Color::white();
    Color outlineColor{0.55f, 0.55f, 0.55f, 1};
    Color highlightColor{0.80f, 0.88f, 1.0f, 1};
    float itemHeight = 0;  // 0: the drop-down's own height
    int maxVisibleItems = 8;

    // The list is drawn on this layer, above every canvas.
    static constexpr int kListLayer = 1 << 20;

    // Selects an option (clamped to the list) and runs onValueChanged when the value changed.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void AddOptions(const std::vector<std::string>& more);
    void ClearOptions();
    const std::string& captionText() const;

    bool isExpanded() const { return expanded_; }
    void Show();
    void Hide();
    // The open list's rect and the option under a point (-1 when none), in design units.
    DrawRect ListRect() const;
    int OptionAt(Vector2 designPoint) const;

    void OnDisable() override;
    void OnDestroy() override;
    void Draw(DrawList& list) override;
    bool HitTest(Vector2 designPoint) const override;
    uint32_t HandledEvents() const override {
        return expanded_ ? (kPointerClick | kPointerScroll) : kPointerClick;
    }
    bool Interactable() const override { return interactable; }
    void OnPointerClick(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    bool WantsFocus() const override { return true; }
    void OnKey(UIKey key) override;
    void OnFocusLost() override { Hide(); }

  private:
    float ItemHeight() const;
    int VisibleCount() const;
    DrawRect OwnRect() const;

    bool expanded_ = false;
    int firstVisible_ = 0;
};

}  // namespace engine
