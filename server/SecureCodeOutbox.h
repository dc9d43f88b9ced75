#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

namespace server {

// Stands in for the mail that carries a password-reset secure code: each code is appended to the outbox file
// as one JSON line {"email", "code", "expiresAt"} and written to the server's log, where a tester reads it.
class SecureCodeOutbox {
  public:
    explicit SecureCodeOutbox(std::string path) : path_(std::move(path)) {}

    // False (with an error line) when the outbox file cannot be written.
    bool Deliver(std::string_view email, std::string_view code, std::int64_t expiresAt);
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
    std::mutex mutex_;
};

}  // namespace server
