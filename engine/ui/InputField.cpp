/*
 * Edits and draws one line of text that can hold the keyboard focus. The contents are UTF-8 in
 * text, while edit_ keeps the caret and selection as byte positions in it, so the two have to
 * change together. Typed and pasted input passes through Filter into edit_, and edits that succeed
 * end in onValueChanged. Focus goes through UISystem when there is one, and losing it ends the
 * edit with onEndEdit. Draw works out the visible part of the text and the scroll from the caret
 * on each call.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/platform/Clipboard.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
constexpr float kPadding = 12;
constexpr double kBlinkSeconds = 0.53;

Color Faded(Color c, float alpha) {
    c.a *= std::clamp(alpha, 0.0f, 1.0f);
    return c;
}
}  // namespace

// Names are case-sensitive; an unknown one answers false and leaves `out` as it was.
bool InputField::ParseContentType(const std::string& name, ContentType& out) {
    if (name == "Standard")
        out = ContentType::Standard;
    else if (name == "Password")
        out = ContentType::Password;
    else if (name == "IntegerNumber")
        out = ContentType::IntegerNumber;
    else if (name == "DecimalNumber")
        out = ContentType::DecimalNumber;
    else if (name == "EmailAddress")
        out = ContentType::EmailAddress;
    else
        return false;
    return true;
}

// A password shows one star per code point, not per byte, so a two-byte letter gives one star.
// Byte positions in text therefore do not fit the shown string, and Draw has to convert them.
std::string InputField::displayText() const {
    if (contentType != ContentType::Password) return text;
    return std::string(TextEdit::CodePoints(text), '*');
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    text = value;
    if (characterLimit > 0) {
        // The limit counts characters while resize takes bytes, hence the conversion.
        text.resize(TextEdit::PrefixBytes(text, static_cast<size_t>(characterLimit)));
    }
    // During editing the caret stays where it is as far as the new text allows; otherwise the edit
    // state starts afresh.
    if (focused_)
        edit_.Clamp(text);
    else
        edit_.Reset(text);
}

void InputField::SetText(const std::string& value) {
    std::string before = text;
    SetTextWithoutNotify(value);
    // Compared after the limit has been applied: with a limit of 3 and text "abc", setting "abcd"
    // reports no change.
    if (text != before) onValueChanged.Invoke(text);
}

// Works byte by byte. The bytes of a multi-byte UTF-8 character are all above the ASCII range, so
// they match none of the tests: number fields drop them, the other types keep them whole.
std::string InputField::Filter(std::string_view input) const {
    std::string out;
    for (size_t i = 0; i < input.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(input[i]);
        if (c == '\n' || c == '\r' || c == '\t') {  // one line only: pasted line breaks become spaces
            // A run of breaks gives one space: "1\r\n2" becomes "1 2", and leading breaks vanish.
            if (contentType == ContentType::Standard && !out.empty() && out.back() != ' ') out.push_back(' ');
            continue;
        }
        if (contentType == ContentType::IntegerNumber || contentType == ContentType::DecimalNumber) {
            bool digit = c >= '0' && c <= '9';
            // A minus passes just as the first character inserted at the very front, so "-1-2"
            // pasted into an empty field gives "-12".
            bool minus =
                c == '-' && edit_.selectionStart() == 0 && out.empty() && text.find('-') == std::string::npos;
            // Both the present text and the accepted input are searched, so "1.2.3" pasted into an
            // empty decimal field gives "1.23".
            bool point = contentType == ContentType::DecimalNumber && c == '.' &&
                         text.find('.') == std::string::npos && out.find('.') == std::string::npos;
            if (!digit && !minus && !point) continue;
        }
        if (contentType == ContentType::EmailAddress && c == ' ') continue;
        out.push_back(static_cast<char>(c));
    }
    return out;
}

void InputField::Changed() {
    onValueChanged.Invoke(text);
}

void InputField::OnTextInput(std::string_view utf8) {
    if (!focused_ || !interactable) return;
    // Must come before Filter, which reads the selection start to judge a minus.
    edit_.Clamp(text);
    if (!edit_.Insert(text, Filter(utf8), characterLimit > 0 ? static_cast<size_t>(characterLimit) : 0))
        return;
    focusTime_ = Time::unscaledTimeAsDouble();
    Changed();
}

void InputField::OnKey(UIKey key) {
    if (!focused_) return;
    edit_.Clamp(text);
    focusTime_ = Time::unscaledTimeAsDouble();  // the caret shows at once after a key
    if (edit_.MoveByKey(text, key)) return;
    switch (key) {
        case UIKey::Backspace:
            if (edit_.EraseBackward(text)) Changed();
            break;
        case UIKey::Delete:
            if (edit_.EraseForward(text)) Changed();
            break;
        case UIKey::Enter:
            // Submit runs while the field still has focus, so onSubmit comes before onEndEdit.
            onSubmit.Invoke(text);
            DeactivateInputField();
            break;
        case UIKey::Escape:
        case UIKey::Tab:
            DeactivateInputField();
            break;
        // A password is never copied out of its field.
        case UIKey::Copy:
            if (contentType != ContentType::Password && !text.empty())
                Clipboard::SetText(edit_.CopiedText(text));
            break;
        case UIKey::Paste:
            // Pasting takes the typing route, so the filter, the character limit and the
            // interactable check apply to it too.
            OnTextInput(Clipboard::GetText());
            break;
        // Cut takes what Copy takes; a password stays where it is.
        case UIKey::Cut:
            if (contentType == ContentType::Password || text.empty()) break;
            Clipboard::SetText(edit_.CopiedText(text));
            // With nothing selected, the whole text is cut.
            if (!edit_.hasSelection()) edit_.SelectAll(text);
            edit_.EraseSelection(text);
            Changed();
            break;
        default:
            break;
    }
}

void InputField::ActivateInputField() {
    if (!interactable || !isActiveAndEnabled()) return;
    if (UISystem* ui = UISystem::Current())
        ui->SetFocus(this);
    else
        OnFocus();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    UISystem* ui = UISystem::Current();
    if (ui && ui->focused() == this)
        ui->SetFocus(nullptr);
    else
        OnFocusLost();
}

void InputField::OnFocus() {
    focused_ = true;
    edit_.Reset(text);
    focusTime_ = Time::unscaledTimeAsDouble();
}

void InputField::OnFocusLost() {
    if (!focused_) return;
    // Cleared before the callback, so a handler that deactivates the field again returns at once
    // and onEndEdit is not repeated.
    focused_ = false;
    onEndEdit.Invoke(text);
}

void InputField::OnDisable() {
    DeactivateInputField();
}

void InputField::OnDestroy() {
    if (UISystem* ui = UISystem::Current()) ui->ForgetTarget(this);
    // Set directly instead of through OnFocusLost, so this line runs no onEndEdit.
    focused_ = false;
}

bool InputField::HitTest(Vector2 p) const {
    auto* rect = GetComponent<UIRect>();
    return rect && rect->Contains(p);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

namespace {
// Counted in bytes, not characters.
constexpr size_t kDrawnBytes = 240;
}  // namespace

void InputField::Draw(DrawList& list) {
    auto* rect = GetComponent<UIRect>();
    if (!rect || alpha <= 0) return;
    DrawRect r = rect->WorldRect();
    list.SetSpace(DrawSpace::UI);
    float a = interactable ? alpha : alpha * 0.6f;
    list.Shape(DrawOp::Rect, r, 0, {}, Faded(backgroundColor, a),
               Faded(focused_ ? focusColor : outlineColor, a), focused_ ? 3.0f : 2.0f);
    TextStyle style;
    style.fontSize = fontSize;
    style.align = TextAlign::MiddleLeft;
    style.wrap = false;
    float inner = std::max(0.0f, r.w - 2 * kPadding);
    std::string shown = displayText();
    const size_t caret = edit_.caret();
    size_t caretInShown = caret;
    size_t shownFrom = 0;
    // Long text (a pasted list) is drawn only around the caret, or from the start while the field is not
    // being edited: one line of thousands of characters is more than a text texture holds.
    if (contentType != ContentType::Password && text.size() > kDrawnBytes) {
        const size_t anchor = focused_ ? caret : 0;
        // Half the window lies before the caret: a caret at byte 1000 starts it near 880 and
        // stands near byte 120 of the drawn part. The ends are then moved to character starts so
        // that no UTF-8 sequence is split.
        size_t from = anchor > kDrawnBytes / 2 ? anchor - kDrawnBytes / 2 : 0;
        from = Utf8::CharacterStart(text, from);
        const size_t to = Utf8::NextCharacterStart(text, std::min(text.size(), from + kDrawnBytes));
        shown = text.substr(from, to - from);
        caretInShown = caret >= from && caret <= to ? caret - from : 0;
        shownFrom = from;
    }
    // Keep the caret inside the box by sliding long text to the left.
    std::string beforeCaret =
        contentType == ContentType::Password
            ? std::string(TextEdit::CodePoints(std::string_view(text).substr(0, caret)), '*')
            : shown.substr(0, caretInShown);
    float caretX = focused_ ? DrawList::MeasureText(beforeCaret, style).x : 0;
    if (!focused_) scrollX_ = 0;
    // The scroll is kept between draws and moves just when the caret would leave the box. With
    // inner 200 and the caret at 260 it becomes 60; a caret then moved back to 40 pulls it to 40.
    if (caretX - scrollX_ > inner) scrollX_ = caretX - inner;
    if (caretX - scrollX_ < 0) scrollX_ = caretX;
    list.PushClip({r.x + kPadding - 2, r.y, inner + 4, r.h});
    if (focused_ && edit_.hasSelection()) {
        // The selection's part inside the drawn text, as a band behind it.
        auto xAt = [&](size_t at) {
            // Selection ends outside the drawn window are moved to its edge, which also keeps the
            // substr below within range.
            at = std::clamp(at, shownFrom,
                            shownFrom + (contentType == ContentType::Password ? text.size() : shown.size()));
            std::string before =
                contentType == ContentType::Password
                    ? std::string(TextEdit::CodePoints(std::string_view(text).substr(0, at)), '*')
                    : shown.substr(0, at - shownFrom);
            return r.x + kPadding - scrollX_ + DrawList::MeasureText(before, style).x;
        };
        const float from = xAt(edit_.selectionStart()), to = xAt(edit_.selectionEnd());
        const float h = fontSize * 1.1f;
        Color band = focusColor;
        band.a = 0.3f * a;
        list.FillRect({from, r.y + (r.h - h) * 0.5f, to - from, h}, band);
    }
    if (shown.empty()) {
        if (!placeholder.empty()) {
            style.color = Faded(placeholderColor, a);
            list.Text(placeholder, {r.x + kPadding, r.y, inner, r.h}, style);
        }
    } else {
        style.color = Faded(textColor, a);
        // The box grows by as much as it is shifted left, so its right edge stays in place.
        list.Text(shown, {r.x + kPadding - scrollX_, r.y, inner + scrollX_, r.h}, style);
    }
    // Lit for the first half of each 1.06 s period since focusTime_: off at 0.6 s, on again at 1.1
    // s.
    bool caretOn =
        focused_ && std::fmod(Time::unscaledTimeAsDouble() - focusTime_, 2 * kBlinkSeconds) < kBlinkSeconds;
    if (caretOn) {
        float x = r.x + kPadding + caretX - scrollX_;
        float h = fontSize * 1.1f;
        list.Line({x, r.y + (r.h - h) * 0.5f}, {x, r.y + (r.h + h) * 0.5f}, Faded(textColor, a), 2);
    }
    list.PopClip();
}

}  // namespace engine
