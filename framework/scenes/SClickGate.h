#pragma once
#include <string>

// Click intervals that hold across a dialog closing and reopening: the last accepted click is kept per
// key (a dialog type and a button name), so the second click of a double click on "Sign Up" or "Confirm"
// is ignored even when the first one closed the dialog and the same dialog opened again under the
// pointer. Times are the running World's unscaled time; a click in another World is always accepted.
class SClickGate {
  public:
    // True when a click of `key` now is at least `clickInterval` seconds after the last accepted one
    // (which it then becomes); 0 accepts every click.
    static bool Accept(const std::string& key, float clickInterval);
    static void Reset();
};
