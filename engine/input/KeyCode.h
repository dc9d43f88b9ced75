#pragma once

namespace engine {

// The keys the game and the UI read.
enum class KeyCode {
    None,
    Escape,
    Return,
    Backspace,
    Delete,
    Tab,
    Space,
    Home,
    End,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    F11,
    // Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+A, reported as keys of their own.
    Copy,
    Paste,
    Cut,
    SelectAll,
    // Shift with an arrow, Home or End: the caret moves and the selection follows it.
    SelectLeft,
    SelectRight,
    SelectHome,
    SelectEnd,
};

}  // namespace engine
