/*
 * Edits one line of UTF-8 text: typed and pasted input is filtered, cut to the character limit and
 * inserted at the caret, and keys move the caret or erase around it. The caret is a byte offset
 * that must rest on the start of a character or at the end of the text, so each move goes through
 * the boundary helpers. Input counts only while the field is focused; focus normally passes
 * through the UISystem, and losing it runs onEndEdit. Draw derives the visible part of the text,
 * the scroll and the blink from the caret and the time of the last input.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/platform/Clipboard.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
constexpr float kPadding = 12;
constexpr double kBlinkSeconds = 0.53;

// In UTF-8 the bytes after the first of a character have the form 10xxxxxx; every other byte
// starts a character.
bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

size_t NextBoundary(const std::string& s, size_t i) {
    if (i >= s.size()) return s.size();
    ++i;
    while (i < s.size() && IsContinuation(static_cast<unsigned char>(s[i]))) ++i;
    return i;
}

// Steps back over a whole character: in "aé", bytes 0 and 1-2, offset 3 goes to 1, not 2.
size_t PrevBoundary(const std::string& s, size_t i) {
    if (i == 0) return 0;
    --i;
    while (i > 0 && IsContinuation(static_cast<unsigned char>(s[i]))) --i;
    return i;
}

size_t CharCount(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if (!IsContinuation(c)) ++n;
    return n;
}

Color Faded(Color c, float alpha) {
    c.a *= std::clamp(alpha, 0.0f, 1.0f);
    return c;
}
}  // namespace

// An unknown name answers false and leaves `out` as it was.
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

std::string InputField::displayText() const {
    if (contentType != ContentType::Password) return text;
    // One star per character, not per byte, so an accented letter shows as one.
    return std::string(CharCount(text), '*');
}

// Stores the value without Filter, cut only to the limit, which counts characters and never splits
// one.
void InputField::SetTextWithoutNotify(const std::string& value) {
    text = value;
    if (characterLimit > 0) {
        size_t count = 0, i = 0;
        while (i < text.size() && count < static_cast<size_t>(characterLimit)) {
            i = NextBoundary(text, i);
            ++count;
        }
        text.resize(i);
    }
    caret_ = std::min(caret_, text.size());
    // The new text may have a longer character where the caret stood, so it backs up to that
    // character's start.
    while (caret_ > 0 && caret_ < text.size() && IsContinuation(static_cast<unsigned char>(text[caret_])))
        --caret_;
    // While not being edited the caret waits at the end.
    if (!focused_) caret_ = text.size();
}

void InputField::SetText(const std::string& value) {
    std::string before = text;
    SetTextWithoutNotify(value);
    // Compares the stored text, so a value that the limit cuts back to the old text notifies
    // nobody.
    if (text != before) onValueChanged.Invoke(text);
}

// Judges each character against both the current text and what has been accepted so far, so one
// paste cannot bring in two decimal points.
std::string InputField::Filter(std::string_view input) const {
    std::string out;
    for (size_t i = 0; i < input.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(input[i]);
        if (c == '\n' || c == '\r' || c == '\t') {  // one line only: pasted line breaks become spaces
            // Runs collapse and leading breaks vanish: "a\r\nb" becomes "a b". Other content types
            // drop them altogether.
            if (contentType == ContentType::Standard && !out.empty() && out.back() != ' ') out.push_back(' ');
            continue;
        }
        if (contentType == ContentType::IntegerNumber || contentType == ContentType::DecimalNumber) {
            bool digit = c >= '0' && c <= '9';
            // A minus is accepted only as the very first character: in front of "5" it gives "-5",
            // after it nothing.
            bool minus = c == '-' && caret_ == 0 && out.empty() && text.find('-') == std::string::npos;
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
    std::string add = Filter(utf8);
    if (characterLimit > 0) {
        // The inner min keeps this unsigned subtraction from wrapping when the text is already
        // over the limit. With limit 10, 8 characters leave room for 2, and 12 leave 0.
        size_t room = static_cast<size_t>(characterLimit) -
                      std::min(CharCount(text), static_cast<size_t>(characterLimit));
        size_t i = 0, count = 0;
        while (i < add.size() && count < room) {
            i = NextBoundary(add, i);
            ++count;
        }
        add.resize(i);
    }
    // Input that was filtered away or found no room changes nothing and notifies nobody.
    if (add.empty()) return;
    text.insert(caret_, add);
    caret_ += add.size();
    focusTime_ = Time::unscaledTimeAsDouble();
    Changed();
}

void InputField::OnKey(UIKey key) {
    if (!focused_) return;
    focusTime_ = Time::unscaledTimeAsDouble();  // the caret shows at once after a key
    switch (key) {
        case UIKey::Backspace:
            if (caret_ > 0) {
                size_t from = PrevBoundary(text, caret_);
                text.erase(from, caret_ - from);
                caret_ = from;
                Changed();
            }
            break;
        case UIKey::Delete:
            if (caret_ < text.size()) {
                text.erase(caret_, NextBoundary(text, caret_) - caret_);
                Changed();
            }
            break;
        case UIKey::Left:
            caret_ = PrevBoundary(text, caret_);
            break;
        case UIKey::Right:
            caret_ = NextBoundary(text, caret_);
            break;
        case UIKey::Home:
            caret_ = 0;
            break;
        case UIKey::End:
            caret_ = text.size();
            break;
        case UIKey::Enter:
            // Submit runs while the field is still focused, so its listeners come before those of
            // onEndEdit.
            onSubmit.Invoke(text);
            DeactivateInputField();
            break;
        case UIKey::Escape:
        case UIKey::Tab:
            DeactivateInputField();
            break;
        // A password is never copied out of its field.
        case UIKey::Copy:
            if (contentType != ContentType::Password) Clipboard::SetText(text);
            break;
        case UIKey::Paste:
            // Pasting takes the same way as typing, so the filter and the limit apply to it.
            OnTextInput(Clipboard::GetText());
            break;
        // Cut takes the whole text, as Copy does; a password stays where it is.
        case UIKey::Cut:
            if (contentType == ContentType::Password || text.empty()) break;
            Clipboard::SetText(text);
            text.clear();
            caret_ = 0;
            Changed();
            break;
        case UIKey::Up:
        case UIKey::Down:
            break;
    }
}

void InputField::ActivateInputField() {
    if (!interactable || !isActiveAndEnabled()) return;
    // Without a UISystem the field takes the focus by itself.
    if (UISystem* ui = UISystem::Current())
        ui->SetFocus(this);
    else
        OnFocus();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    UISystem* ui = UISystem::Current();
    // Only the holder of the system's focus may clear it; otherwise the field ends its own editing
    // and leaves the other target focused.
    if (ui && ui->focused() == this)
        ui->SetFocus(nullptr);
    else
        OnFocusLost();
}

void InputField::OnFocus() {
    focused_ = true;
    caret_ = text.size();
    focusTime_ = Time::unscaledTimeAsDouble();
}

void InputField::OnFocusLost() {
    if (!focused_) return;
    // Cleared before the callback, so a listener that deactivates the field again returns at once
    // and onEndEdit runs once per edit.
    focused_ = false;
    onEndEdit.Invoke(text);
}

void InputField::OnDisable() {
    DeactivateInputField();
}

void InputField::OnDestroy() {
    // Destruction drops the field from the UISystem and clears the flag here without running
    // onEndEdit itself.
    if (UISystem* ui = UISystem::Current()) ui->ForgetTarget(this);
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
// Longest stretch of text drawn, in bytes; it may grow by a few so that both ends fall on whole
// characters.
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
    size_t caretInShown = caret_;
    // Long text (a pasted list) is drawn only around the caret, or from the start while the field is not
    // being edited: one line of thousands of characters is more than a text texture holds.
    if (contentType != ContentType::Password && text.size() > kDrawnBytes) {
        const size_t anchor = focused_ ? caret_ : 0;
        // Half the window lies before the caret: at caret 500 of 1000 ASCII bytes, bytes 380 to
        // 620 are drawn and the caret is at 120 within them.
        size_t from = anchor > kDrawnBytes / 2 ? anchor - kDrawnBytes / 2 : 0;
        while (from > 0 && IsContinuation(static_cast<unsigned char>(text[from]))) --from;
        size_t to = std::min(text.size(), from + kDrawnBytes);
        while (to < text.size() && IsContinuation(static_cast<unsigned char>(text[to]))) ++to;
        shown = text.substr(from, to - from);
        caretInShown = caret_ >= from && caret_ <= to ? caret_ - from : 0;
    }
    // Keep the caret inside the box by sliding long text to the left.
    std::string beforeCaret = contentType == ContentType::Password
                                  ? std::string(CharCount(std::string_view(text).substr(0, caret_)), '*')
                                  : shown.substr(0, caretInShown);
    // The caret's place is the width of what is drawn before it, so a password must be measured in
    // stars.
    float caretX = focused_ ? DrawList::MeasureText(beforeCaret, style).x : 0;
    if (!focused_) scrollX_ = 0;
    // Scrolls only when the caret leaves the box: with inner 200, a caret at 260 scrolls to 60,
    // and moving it back to 40 scrolls to 40.
    if (caretX - scrollX_ > inner) scrollX_ = caretX - inner;
    if (caretX - scrollX_ < 0) scrollX_ = caretX;
    // The 2 units on each side leave room for the caret line at either edge.
    list.PushClip({r.x + kPadding - 2, r.y, inner + 4, r.h});
    if (shown.empty()) {
        if (!placeholder.empty()) {
            style.color = Faded(placeholderColor, a);
            list.Text(placeholder, {r.x + kPadding, r.y, inner, r.h}, style);
        }
    } else {
        style.color = Faded(textColor, a);
        // The rect grows by the scroll it is shifted by, so its right edge stays at the box's.
        list.Text(shown, {r.x + kPadding - scrollX_, r.y, inner + scrollX_, r.h}, style);
    }
    // Lit for the first 0.53 seconds of each 1.06 since the last input: off at 0.6, on again at
    // 1.1.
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
