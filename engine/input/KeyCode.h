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
    // Ctrl+C, Ctrl+V and Ctrl+X, reported as keys of their own.
    Copy,
    Paste,
    Cut,
};

}  // namespace engine
