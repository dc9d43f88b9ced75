#pragma once
#include <string>

namespace engine {

// A message the player must see even when the game cannot start: the desktop's own dialog (SDL's simple
// message box), shown with or without a game window and waiting until it is closed.
class MessageBox {
  public:
    // Shows `text` under `title` as an error; false (with one logged warning naming the cause) when the
    // desktop has no way to show it, for example without a display.
    static bool ShowError(const std::string& title, const std::string& text);
};

}  // namespace engine
