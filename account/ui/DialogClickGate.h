#pragma once
#include <functional>
#include <string>
#include <string_view>

class SDialog;

namespace UserLogin {

// Click intervals of dialog buttons that hold across a dialog closing and reopening: the last accepted click
// is kept per dialog type and button, so the second click of a double click on "Sign Up" or "Confirm" is
// ignored even when the first one closed the dialog and the same dialog opened again under the pointer.
class DialogClickGate {
  public:
    // Wires `callback` to the child `name` of the dialog's content with such an interval (0: every click).
    static bool AddButtonClick(SDialog& dialog, std::string_view name, std::function<void()> callback,
                               float clickInterval);
    // The gate itself: true when a click of `key` now is at least `clickInterval` seconds after the last
    // accepted one (which it then becomes).
    static bool Accept(const std::string& key, float clickInterval);
    static void Reset();
};

}  // namespace UserLogin
