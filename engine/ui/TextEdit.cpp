/*
 * Applies edits and caret moves to a string that the caller owns, holding nothing but two byte
 * offsets, the caret and the anchor. Inserting and erasing first deal with the selection through
 * EraseSelection, which leaves both offsets at the gap; a key press comes in through MoveByKey and
 * ends in one of the moves. The offsets fit the string they were last used with, so after an
 * outside change Reset or Clamp has to run before the next edit.
 */
#include "engine/ui/TextEdit.h"

#include <algorithm>

#include "engine/core/Utf8.h"

namespace engine {
size_t TextEdit::CodePoints(std::string_view utf8) {
    return Utf8::CharacterCount(utf8);
}

// Looks at the byte just before `at` and goes back to the start of its character: in "aé" (3
// bytes), 3 looks at byte 2 and gives 1.
size_t TextEdit::PrevBoundary(std::string_view utf8, size_t at) {
    if (at == 0) return 0;
    return Utf8::CharacterStart(utf8, std::min(at, utf8.size()) - 1);
}

size_t TextEdit::NextBoundary(std::string_view utf8, size_t at) {
    if (at >= utf8.size()) return utf8.size();
    return Utf8::NextCharacterStart(utf8, at + 1);
}

// Walks one character at a time, so a cut made at the result splits none: for "aéb" and a count of
// 2, `end` goes 0, 1, 3.
size_t TextEdit::PrefixBytes(std::string_view utf8, size_t count) {
    size_t end = 0;
    for (size_t n = 0; n < count && end < utf8.size(); ++n) end = NextBoundary(utf8, end);
    return end;
}

// Both offsets must lie inside `text`, as substr throws when the start is past the end.
std::string TextEdit::SelectedText(const std::string& text) const {
    return text.substr(selectionStart(), selectionEnd() - selectionStart());
}

void TextEdit::Clamp(const std::string& text) {
    for (size_t* at : {&caret_, &anchor_}) {
        *at = std::min(*at, text.size());
        // An offset equal to the size is a valid caret place with no character under it, so it is
        // left alone.
        if (*at < text.size()) *at = Utf8::CharacterStart(text, *at);
    }
}

bool TextEdit::EraseSelection(std::string& text) {
    if (!hasSelection()) return false;
    const size_t start = selectionStart();
    text.erase(start, selectionEnd() - start);
    caret_ = anchor_ = start;
    return true;
}

bool TextEdit::Insert(std::string& text, std::string_view utf8, size_t maxCodePoints) {
    std::string_view add = utf8;
    if (maxCodePoints > 0) {
        // Selected characters are about to be replaced and don't count: with a limit of 5 and 2 of
        // 5 characters selected, kept is 3 and room is 2.
        const size_t kept = CodePoints(text) - CodePoints(SelectedText(text));
        // The comparison keeps the unsigned subtraction from wrapping when the text is already
        // over the limit.
        const size_t room = maxCodePoints > kept ? maxCodePoints - kept : 0;
        add = add.substr(0, PrefixBytes(add, room));
    }
    // Leaving before the erase keeps the selected text when there is nothing to put in its place.
    if (add.empty()) return false;
    EraseSelection(text);
    text.insert(caret_, add);
    caret_ += add.size();
    anchor_ = caret_;
    return true;
}

bool TextEdit::EraseBackward(std::string& text) {
    if (EraseSelection(text)) return true;
    if (caret_ == 0) return false;
    const size_t from = PrevBoundary(text, caret_);
    text.erase(from, caret_ - from);
    caret_ = anchor_ = from;
    return true;
}

bool TextEdit::EraseForward(std::string& text) {
    if (EraseSelection(text)) return true;
    if (caret_ >= text.size()) return false;
    text.erase(caret_, NextBoundary(text, caret_) - caret_);
    anchor_ = caret_;
    return true;
}

void TextEdit::MoveLeft(const std::string& text, bool select) {
    if (!select && hasSelection()) {
        caret_ = anchor_ = selectionStart();
        return;
    }
    caret_ = PrevBoundary(text, caret_);
    if (!select) anchor_ = caret_;
}

void TextEdit::MoveRight(const std::string& text, bool select) {
    if (!select && hasSelection()) {
        caret_ = anchor_ = selectionEnd();
        return;
    }
    caret_ = NextBoundary(text, caret_);
    if (!select) anchor_ = caret_;
}

void TextEdit::MoveHome(bool select) {
    caret_ = 0;
    if (!select) anchor_ = caret_;
}

void TextEdit::MoveEnd(const std::string& text, bool select) {
    caret_ = text.size();
    if (!select) anchor_ = caret_;
}

// The caret ends up at the end, so a following Shift+Left shrinks the selection from the right. On
// an empty text both offsets are 0 and nothing counts as selected.
void TextEdit::SelectAll(const std::string& text) {
    anchor_ = 0;
    caret_ = text.size();
}

bool TextEdit::MoveByKey(const std::string& text, UIKey key) {
    switch (key) {
        case UIKey::Left:
        case UIKey::SelectLeft:
            MoveLeft(text, key == UIKey::SelectLeft);
            return true;
        case UIKey::Right:
        case UIKey::SelectRight:
            MoveRight(text, key == UIKey::SelectRight);
            return true;
        case UIKey::Home:
        case UIKey::SelectHome:
            MoveHome(key == UIKey::SelectHome);
            return true;
        case UIKey::End:
        case UIKey::SelectEnd:
            MoveEnd(text, key == UIKey::SelectEnd);
            return true;
        case UIKey::SelectAll:
            SelectAll(text);
            return true;
        default:
            return false;
    }
}

}  // namespace engine
