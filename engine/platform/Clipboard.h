#pragma once
#include <string>
#include <string_view>

namespace engine {

// The system clipboard while a window is open (SDL), else a clipboard inside the process, so text fields
// copy and paste the same way in headless runs and tests.
class Clipboard {
  public:
    static void SetText(std::string_view text);
    static std::string GetText();
};

}  // namespace engine
