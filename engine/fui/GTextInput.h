#pragma once
#include <functional>
#include <string>

#include "engine/fui/GTextField.h"
#include "engine/ui/TextEdit.h"

namespace engine::fui {

// An editable one-line text. It takes keyboard focus when pressed; typed text goes in at the caret (up to
// maxLength characters when it is above 0), replacing the selection. The arrows, Home and End move the
// caret, with Shift they select; Ctrl+A selects everything; Backspace and Delete remove the selection
// or one character. Enter submits, Tab moves the focus to the next field of the same window. Focus
// leaving it raises onFocusOut; both Enter and focus leaving count as a commit. Ctrl+V pastes the
// clipboard's text as one line (within maxLength); Ctrl+C and Ctrl+X copy or cut the selection (the
// whole text when nothing is selected), never out of a password.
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

    // The caret and the selection, as byte offsets into text().
    const TextEdit& edit() const { return edit_; }

    static size_t CodePointCount(std::string_view utf8);
    // The next shown, editable field after this one in the tree of its window (the object under a root
    // layer that holds it), wrapping round; this one when it is the only field.
    GTextInput* NextField();

  protected:
    void OnDisposing() override;

  private:
    // Applies an edit to a copy of the text; a change is shown and reported as the player's.
    void Edited(const std::function<bool(std::string&)>& change);

    bool focused_ = false;
    TextEdit edit_;
    double caretShownSince_ = 0;
};

}  // namespace engine::fui
