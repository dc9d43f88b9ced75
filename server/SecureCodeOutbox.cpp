#include "server/SecureCodeOutbox.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace server {
namespace {

// "r***@example.com": enough to tell addresses apart in a log without naming them.
std::string Masked(std::string_view email) {
    size_t at = email.find('@');
    if (at == std::string_view::npos || at == 0) return "***";
    return std::string(email.substr(0, 1)) + "***" + std::string(email.substr(at));
}

}  // namespace

bool SecureCodeOutbox::Deliver(std::string_view email, std::string_view code, std::int64_t expiresAt) {
    std::string line =
        nlohmann::json{{"email", email}, {"code", code}, {"expiresAt", expiresAt}}.dump() + "\n";
    std::lock_guard lock(mutex_);
    // Only the owner may read the outbox: it holds live secure codes.
    int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    bool written = fd >= 0 && ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    int savedErrno = errno;
    if (fd >= 0) ::close(fd);
    if (!written) {
        engine::Log::Error("outbox: cannot write \"" + path_ + "\": " + std::strerror(savedErrno) +
                           "; the secure code for " + Masked(email) + " is withdrawn");
        return false;
    }
    // The code itself stays in the owner-only outbox: a log is read by more people and kept longer.
    engine::Log::Info("secure code for " + Masked(email) + " written to \"" + path_ + "\" (valid until " +
                      std::to_string(expiresAt) + ")");
    return true;
}

}  // namespace server
