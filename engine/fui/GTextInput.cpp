/*
 * Edits one line of text in place, on top of a plain text field. Typed and pasted text, erasing
 * and cutting all end in Edited, which changes a copy of text_ through edit_ and reports it, while
 * SetText stores a text from code and resets edit_. Focus runs through the UI system, and focused_
 * keeps a gain or loss from being reported twice. Drawing reads the same text_ and the byte
 * offsets of edit_, and turns them into widths.
 */
#include "engine/fui/GTextInput.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/fui/FuiPointerTarget.h"
#include "engine/fui/GComponent.h"
#include "engine/fui/UIConfig.h"
#include "engine/platform/Clipboard.h"
#include "engine/ui/UISystem.h"

namespace engine::fui {

namespace {
// Clipboard text as one line: line breaks at either end dropped (a copied line usually ends in one),
// those inside become spaces.
std::string OneLine(std::string text) {
    auto isBreak = [](char c) { return c == '\n' || c == '\r'; };
    while (!text.empty() && isBreak(text.back())) text.pop_back();
    size_t start = 0;
    while (start < text.size() && isBreak(text[start])) ++start;
    std::string out;
    for (size_t i = start; i < text.size(); ++i) {
        // Skips the first half of a "\r\n" pair so that it gives one space, not two: "a\r\nb"
        // becomes "a b".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += isBreak(text[i]) ? ' ' : text[i];
    }
    return out;
}

bool Shown(const GObject* object) {
    for (; object; object = object->parent())
        if (!object->visible()) return false;
    return true;
}

// Goes depth first in child order, which makes that the Tab order. An input is a leaf here: its
// children are not searched, even when it is itself left out.
void CollectFields(GObject* object, std::vector<GTextInput*>& fields) {
    if (GTextInput* input = object->asTextInput()) {
        if (input->editable && Shown(input)) fields.push_back(input);
        return;
    }
    if (GComponent* com = object->asCom())
        for (const auto& child : com->children()) CollectFields(child.get(), fields);
}
}  // namespace

GTextInput* GTextInput::NextField() {
    // The window: the ancestor that sits on a layer of the root (or the top of a tree that is not shown).
    GObject* window = this;
    // Climbs while there are at least three levels above. With root, layer, window, panel, field,
    // it goes from the field to the panel to the window and stops there, because only the layer
    // and the root remain above.
    while (window->parent() && window->parent()->parent() && window->parent()->parent()->parent())
        window = window->parent();
    if (window->parent() && !window->parent()->parent()) window = window->parent();
    std::vector<GTextInput*> fields;
    CollectFields(window, fields);
    auto it = std::find(fields.begin(), fields.end(), this);
    // A hidden or read-only field is not in the list, so Tab from it goes to the first one that
    // is.
    if (it == fields.end()) return fields.empty() ? nullptr : fields.front();
    return ++it == fields.end() ? fields.front() : *it;
}

size_t GTextInput::CodePointCount(std::string_view utf8) {
    return TextEdit::CodePoints(utf8);
}

void GTextInput::SetText(const std::string& text) {
    if (maxLength > 0 && CodePointCount(text) > static_cast<size_t>(maxLength))
        GTextField::SetText(text.substr(0, TextEdit::PrefixBytes(text, maxLength)));
    else
        GTextField::SetText(text);
    edit_.Reset(text_);
}

void GTextInput::RequestFocus() {
    if (!editable || disposed_) return;
    if (UISystem* ui = UISystem::Current()) ui->SetFocus(pointerTarget());
    // Covers the case where the UI system did not call OnFocus, for instance because there is
    // none; if it did, focused_ is already set and onFocusIn is not raised again.
    if (!focused_) OnFocus();
}

void GTextInput::ReleaseFocus() {
    // Clears the UI system's focus only if this field holds it, so a field that lost it earlier
    // does not take it from its successor.
    if (UISystem* ui = UISystem::Current(); ui && ui->focused() == pointerTarget()) ui->SetFocus(nullptr);
    if (focused_) OnFocusLost();
}

void GTextInput::OnFocus() {
    if (focused_) return;
    focused_ = true;
    onFocusIn.Call(this);
}

void GTextInput::OnFocusLost() {
    if (!focused_) return;
    focused_ = false;
    onFocusOut.Call(this);
}

void GTextInput::OnTextInput(std::string_view utf8) {
    if (!editable || !focused_) return;
    edit_.Clamp(text_);
    // One line: no control characters.
    std::string typed;
    for (size_t i = 0; i < utf8.size();) {
        const size_t end = TextEdit::NextBoundary(utf8, i);
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        // Testing the first byte is enough: the bytes of a multi-byte character are 0x80 and up.
        // The cast to unsigned matters, as a signed char would make them negative and drop them.
        if (c >= 0x20 && c != 0x7F) typed.append(utf8.substr(i, end - i));
        i = end;
    }
    Edited([&](std::string& text) { return edit_.Insert(text, typed, maxLength > 0 ? maxLength : 0); });
}

void GTextInput::Edited(const std::function<bool(std::string&)>& change) {
    std::string text = text_;
    if (!change(text)) return;
    // Calls the base class, because this class's own SetText would reset the caret and selection
    // after every keystroke.
    GTextField::SetText(text);
    onChanged.Call(this);
}

void GTextInput::OnKey(UIKey key) {
    if (!focused_) return;
    edit_.Clamp(text_);
    caretShownSince_ = Time::unscaledTimeAsDouble();  // the caret shows at once after a key
    if (edit_.MoveByKey(text_, key)) return;
    switch (key) {
        case UIKey::Backspace:
            if (editable) Edited([this](std::string& text) { return edit_.EraseBackward(text); });
            return;
        case UIKey::Delete:
            if (editable) Edited([this](std::string& text) { return edit_.EraseForward(text); });
            return;
        case UIKey::Enter:
            onSubmit.Call(this);
            return;
        case UIKey::Escape:
            ReleaseFocus();
            return;
        case UIKey::Tab:
            if (GTextInput* next = NextField(); next && next != this) next->RequestFocus();
            return;
        // Copy and cut take the selection, or the whole text when nothing is selected. A password never
        // leaves its field.
        case UIKey::Copy:
            if (!displayAsPassword && !text_.empty()) Clipboard::SetText(edit_.CopiedText(text_));
            return;
        case UIKey::Cut:
            if (displayAsPassword || !editable || text_.empty()) return;
            Clipboard::SetText(edit_.CopiedText(text_));
            // Lets EraseSelection remove the whole text, matching what was copied just above.
            if (!edit_.hasSelection()) edit_.SelectAll(text_);
            Edited([this](std::string& text) { return edit_.EraseSelection(text); });
            return;
        case UIKey::Paste:
            // Pasting takes the typing route and so obeys editable and maxLength. OneLine must run
            // first: OnTextInput drops control characters, which would join "a" and "b" from two
            // lines into "ab".
            OnTextInput(OneLine(Clipboard::GetText()));
            return;
        default:
            return;
    }
}

void GTextInput::OnDisposing() {
    // A disposed field reports nothing more, but must not keep the keyboard focus.
    onFocusOut.Clear();
    onChanged.Clear();
    onSubmit.Clear();
    ReleaseFocus();
}

uint32_t GTextInput::HandledPointerEvents() const {
    return GTextField::HandledPointerEvents() | kPointerDown;
}

void GTextInput::OnPointerDown(PointerEventData& e) {
    GTextField::OnPointerDown(e);
    RequestFocus();
}

std::string GTextInput::displayedInputText() const {
    // Comes before the password test, so the prompt of an empty password field stays readable.
    if (text_.empty()) return promptText;
    if (displayAsPassword) {
        std::string dots;
        for (size_t i = 0, n = CodePointCount(text_); i < n; ++i) dots += "*";
        return dots;
    }
    return text_;
}

void GTextInput::DrawContent(DrawList& list) {
    TextStyle style = Style();
    style.wrap = false;
    std::string shown = displayedInputText();
    if (text_.empty()) style.color = promptColor;
    if (!focused_) {
        if (!shown.empty()) list.Text(shown, {0, 0, width_, height_}, style);
        return;
    }
    // Offsets of the shown text: a password's dots stand one for one for the code points.
    auto shownPrefix = [&](size_t bytes) {
        // The shown text is then the prompt, whose width must not move the caret.
        if (text_.empty()) return std::string();
        const std::string prefix = text_.substr(0, bytes);
        return displayAsPassword ? std::string(CodePointCount(prefix), '*') : prefix;
    };
    auto widthOf = [&](const std::string& part) {
        return part.empty() ? 0.0f : DrawList::MeasureText(part, style).x;
    };
    const float textWidth = text_.empty() ? 0 : widthOf(shown);
    const int column = static_cast<int>(textFormat.align) % 3;
    // Columns 0, 1 and 2 are left, centre and right. A text 80 wide in a field of 200 starts at 0,
    // 60 or 120.
    const float left = column == 0 ? 0 : (column == 1 ? (width_ - textWidth) * 0.5f : width_ - textWidth);
    const float lineHeight = textFormat.size * 1.1f;
    const float top = std::max(0.0f, (height_ - lineHeight) * 0.5f);
    if (edit_.hasSelection()) {
        const float from = left + widthOf(shownPrefix(edit_.selectionStart()));
        const float to = left + widthOf(shownPrefix(edit_.selectionEnd()));
        Color shade = UIConfig::inputHighlightColor;
        shade.a = 0.3f;
        list.FillRect({from, top, to - from, lineHeight}, shade);
    }
    if (!shown.empty()) list.Text(shown, {0, 0, width_, height_}, style);
    list.StrokeRect({0, 0, width_, height_}, UIConfig::inputHighlightColor, 2);
    // A blinking caret, shown at once after each key.
    if (std::fmod(Time::unscaledTimeAsDouble() - caretShownSince_, 1.0) > 0.5) return;
    const float x = left + widthOf(shownPrefix(edit_.caret()));
    list.Line({x + 2, top}, {x + 2, top + lineHeight}, UIConfig::inputHighlightColor, 2);
}

}  // namespace engine::fui
