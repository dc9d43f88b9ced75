#pragma once
#include <string>

#include "engine/fui/GTextField.h"

namespace engine::fui {

// An editable one-line text. It takes keyboard focus when pressed; typed text is appended at the
// end (up to maxLength characters when it is above 0), Backspace removes the last character, Enter
// submits, Tab moves the focus to the next field of the same window. Focus leaving it raises
// onFocusOut; both Enter and focus leaving count as a commit. Ctrl+V appends the clipboard's text as one
// line (within maxLength); Ctrl+C and Ctrl+X copy or cut the whole text, except from a password.
class GTextInput : public GTextField {
  public:
    std::string promptText;
    Color promptColor{0.6f, 0.6f, 0.6f, 1};
    bool displayAsPassword = false;
    // Characters (code points), 0 = unlimited.
    int maxLength = 0;
    bool editable = true;

    // Raised on every change by typing (not by SetText).
    EventListener onChanged;
    EventListener onFocusIn;
    EventListener onFocusOut;
    EventListener onSubmit;

    void SetText(const std::string& text) override;
    bool focused() const { return focused_; }
    // Takes or drops the keyboard focus through the UI system (and raises the focus events).
    void RequestFocus();
    void ReleaseFocus();

    // What is drawn: the prompt when empty, dots for a password.
    std::string displayedInputText() const;
    void DrawContent(DrawList& list) override;

    uint32_t HandledPointerEvents() const override;
    void OnPointerDown(PointerEventData& e) override;
    bool WantsFocus() const override { return editable; }
    void OnFocus() override;
    void OnFocusLost() override;
    void OnTextInput(std::string_view utf8) override;
    void OnKey(UIKey key) override;

    static size_t CodePointCount(std::string_view utf8);
    // The next shown, editable field after this one in the tree of its window (the object under a root
    // layer that holds it), wrapping round; this one when it is the only field.
    GTextInput* NextField();

  protected:
    void OnDisposing() override;

  private:
    bool focused_ = false;
};

}  // namespace engine::fui
