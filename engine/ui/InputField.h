#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/ui/TextEdit.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UIInput.h"

namespace engine {

enum class ContentType { Standard, Password, IntegerNumber, DecimalNumber, EmailAddress };

// A one-line text field. A click gives it the keyboard focus (SDL text input runs while it has it);
// typed text goes in at the caret, replacing the selection; the arrows, Home and End move the caret (with
// Shift they select), Ctrl+A selects everything, Ctrl+C / Ctrl+X copy or cut the selection (the whole
// text when nothing is selected; never a password), Ctrl+V pastes; Enter submits (onSubmit, then
// onEndEdit) and leaves the field, as does a press anywhere else (onEndEdit). Passwords are shown
// as '*'; the placeholder shows while the field is empty.
class InputField : public Component, public Drawable, public UIPointerTarget {
  public:
    std::string text;
    std::string placeholder;
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // in characters; 0 = no limit
    bool interactable = true;
    float fontSize = 30;
    Color textColor = Color::black();
    Color placeholderColor{0.5f, 0.5f, 0.5f, 1};
    Color backgroundColor = Color::white();
    Color outlineColor{0.55f, 0.55f, 0.55f, 1};
    Color focusColor{0.25f, 0.55f, 1.0f, 1};
    float alpha = 1;  // fades the whole field
    UIEvent<std::string> onValueChanged;
    UIEvent<std::string> onEndEdit;
    UIEvent<std::string> onSubmit;

    // Replaces the text (cut to the limit); runs onValueChanged when it changed.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    // What is drawn: the text, or one '*' per character for passwords.
    std::string displayText() const;
    bool isFocused() const { return focused_; }
    // Caret position as a byte offset into `text` (always on a character boundary), and the selection.
    size_t caret() const { return edit_.caret(); }
    const TextEdit& edit() const { return edit_; }
    void ActivateInputField();
    void DeactivateInputField();

    static bool ParseContentType(const std::string& name, ContentType& out);

    void OnDisable() override;
    void OnDestroy() override;
    void Draw(DrawList& list) override;
    bool HitTest(Vector2 designPoint) const override;
    uint32_t HandledEvents() const override { return kPointerClick; }
    bool Interactable() const override { return interactable; }
    void OnPointerClick(PointerEventData& e) override;
    bool WantsFocus() const override { return true; }
    void OnFocus() override;
    void OnFocusLost() override;
    void OnTextInput(std::string_view utf8) override;
    void OnKey(UIKey key) override;

  private:
    std::string Filter(std::string_view input) const;
    void Changed();

    bool focused_ = false;
    TextEdit edit_;
    float scrollX_ = 0;
    double focusTime_ = 0;
};

}  // namespace engine
