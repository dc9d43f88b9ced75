#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/ui/UIInput.h"

namespace engine {

// The caret and the selection of a one-line text field, and what the editing keys do to its text. Both
// are byte offsets into the text, always on code-point boundaries; the selection runs between the anchor
// and the caret (none when they meet). The text itself belongs to the field and is passed in, so a field
// keeps its own storage.
class TextEdit {
  public:
    size_t caret() const { return caret_; }
    size_t anchor() const { return anchor_; }
    bool hasSelection() const { return caret_ != anchor_; }
    size_t selectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
    size_t selectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
    std::string SelectedText(const std::string& text) const;
    // What Copy and Cut take: the selection, or the whole text when nothing is selected.
    std::string CopiedText(const std::string& text) const {
        return hasSelection() ? SelectedText(text) : text;
    }

    // After the text was replaced from outside: the caret at its end, nothing selected.
    void Reset(const std::string& text) { caret_ = anchor_ = text.size(); }
    // After the text changed length from outside: both offsets inside it, on boundaries.
    void Clamp(const std::string& text);

    // Puts `utf8` in place of the selection (or at the caret), keeping at most `maxCodePoints` code points
    // in all (0: no limit); the caret follows it. Answers whether the text changed.
    bool Insert(std::string& text, std::string_view utf8, size_t maxCodePoints);
    // Backspace and Delete: the selection, else the code point before or after the caret.
    bool EraseBackward(std::string& text);
    bool EraseForward(std::string& text);
    bool EraseSelection(std::string& text);

    // Caret moves; with `select` the anchor stays where it is, so the selection grows or shrinks (Shift).
    // Without it, Left and Right on a selection go to its start or end.
    void MoveLeft(const std::string& text, bool select);
    void MoveRight(const std::string& text, bool select);
    void MoveHome(bool select);
    void MoveEnd(const std::string& text, bool select);
    void SelectAll(const std::string& text);
    // The caret keys (arrows, Home, End, their Shift forms, Ctrl+A): moves and answers true; any other key
    // is left to the field (false).
    bool MoveByKey(const std::string& text, UIKey key);

    static size_t CodePoints(std::string_view utf8);
    static size_t PrevBoundary(std::string_view utf8, size_t at);
    static size_t NextBoundary(std::string_view utf8, size_t at);
    // Bytes of the first `count` code points of `utf8` (all of it when it holds fewer).
    static size_t PrefixBytes(std::string_view utf8, size_t count);

  private:
    size_t caret_ = 0;
    size_t anchor_ = 0;
};

}  // namespace engine
