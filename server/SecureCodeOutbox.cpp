/*
 * Delivers password-reset codes either to a local file or to a database table, and logs where each
 * one went. Deliver picks the way by whether a database was given, and both ways report failure as
 * false after logging it. Line builds the JSON text for the file as well as for PrintTable, so
 * both outputs have the same form.
 */
#include "server/SecureCodeOutbox.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "server/Database.h"

namespace server {
namespace {

// "r***@example.com": enough to tell addresses apart in a log without naming them.
std::string Masked(std::string_view email) {
    // Text without an "@", or with nothing before it, is hidden completely, since no single letter
    // could be shown in front of a domain.
    size_t at = email.find('@');
    if (at == std::string_view::npos || at == 0) return "***";
    return std::string(email.substr(0, 1)) + "***" + std::string(email.substr(at));
}

std::string Line(std::string_view email, std::string_view code, std::int64_t expiresAt) {
    // The JSON dump escapes line breaks inside values, so each record stays on one line.
    return nlohmann::json{{"email", email}, {"code", code}, {"expiresAt", expiresAt}}.dump() + "\n";
}

}  // namespace

bool SecureCodeOutbox::Deliver(std::string_view email, std::string_view code, std::int64_t expiresAt) {
    bool delivered =
        db_ ? DeliverToTable(email, code, expiresAt) : DeliverToFile(Line(email, code, expiresAt), email);
    if (!delivered) return false;
    // The code itself stays in the owner-only outbox: a log is read by more people and kept longer.
    const std::string where = db_ ? "the outbox table of " + db_->Describe() : "\"" + path_ + "\"";
    engine::Log::Info("secure code for " + Masked(email) + " written to " + where + " (valid until " +
                      std::to_string(expiresAt) + ")");
    return true;
}

bool SecureCodeOutbox::DeliverToFile(const std::string& line, std::string_view email) {
    // Keeps threads that share this outbox from writing to the file at the same time.
    std::lock_guard lock(mutex_);
    // Only the owner may read the outbox: it holds live secure codes.
    int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    // A short write counts as a failure too, because a cut-off line does not carry the whole
    // record.
    bool written = fd >= 0 && ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    // Kept before close(), which may overwrite errno, so the log names the cause of the failed
    // open or write.
    int savedErrno = errno;
    if (fd >= 0) ::close(fd);
    if (!written) {
        engine::Log::Error("outbox: cannot write \"" + path_ + "\": " + std::strerror(savedErrno) +
                           "; the secure code for " + Masked(email) + " is withdrawn");
    }
    return written;
}

bool SecureCodeOutbox::DeliverToTable(std::string_view email, std::string_view code, std::int64_t expiresAt) {
    auto connection = db_->Borrow();
    auto insert =
        connection->Prepare("INSERT INTO outbox(email, code, expires_at, created_at) VALUES($1, $2, $3, $4)");
    bool written = insert->Bind(1, email)
                       .Bind(2, code)
                       .Bind(3, expiresAt)
                       .Bind(4, std::int64_t{std::time(nullptr)})
                       .Run();
    if (!written) {
        engine::Log::Error("outbox: cannot write to the outbox table of " + db_->Describe() +
                           "; the secure code for " + Masked(email) + " is withdrawn");
    }
    return written;
}

bool SecureCodeOutbox::PrintTable(Database& db, std::string& lines) {
    auto connection = db.Borrow();
    auto rows = connection->Prepare("SELECT email, code, expires_at FROM outbox ORDER BY id");
    while (rows->Next()) lines += Line(rows->Text(0), rows->Text(1), rows->Int(2));
    // Next() returns false both at the end and on an error, so ok() has to tell them apart. After
    // a failure, lines may already hold some records.
    return rows->ok();
}

}  // namespace server
