#pragma once
#include <sys/types.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/platform/TempFolder.h"

namespace account_browser {

// A headless Chromium of the system (Debian's "chromium"), driven through the DevTools protocol on a pair of
// pipes (--remote-debugging-pipe: one JSON message per NUL-terminated line each way). It has a fresh profile
// folder, no network services of its own, and is stopped when the object goes.
class HeadlessBrowser {
  public:
    // The browser's path, or "" when none is installed.
    static std::string Find();

    HeadlessBrowser();
    ~HeadlessBrowser();
    HeadlessBrowser(const HeadlessBrowser&) = delete;
    HeadlessBrowser& operator=(const HeadlessBrowser&) = delete;

    // "" once a page session is open; otherwise why not.
    const std::string& error() const { return error_; }
    // Loads an address and waits until its document is complete.
    bool Navigate(const std::string& url, double seconds = 30);
    // The value of a JavaScript expression in the page (by value), or nothing on an error or time-out.
    std::optional<nlohmann::json> Evaluate(const std::string& expression, double seconds = 15);
    // Evaluates `expression` until it is true or `seconds` passed.
    bool WaitFor(const std::string& expression, double seconds = 30);

  private:
    std::optional<nlohmann::json> Call(const std::string& method, nlohmann::json params, bool inPage,
                                       double seconds);
    bool Send(const nlohmann::json& message);
    std::optional<nlohmann::json> Receive(double seconds);

    engine::testing::TempFolder profile_;
    pid_t pid_ = -1;
    int toBrowser_ = -1;
    int fromBrowser_ = -1;
    std::string pending_;
    std::string sessionId_;
    int nextId_ = 1;
    std::string error_;
};

}  // namespace account_browser
