#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

namespace server {

class Database;

// Stands in for the mail that carries a password-reset secure code. The standalone service appends each code
// to its owner-only outbox file as one JSON line {"email", "code", "expiresAt"}; on PostgreSQL every
// instance writes to the database's "outbox" table instead, so the codes of all instances reach one place
// (`volkaran-server outbox --db URL` prints them). The log names only the masked address.
class SecureCodeOutbox {
  public:
    // The outbox file at `path`, or the outbox table of `table` when one is given.
    explicit SecureCodeOutbox(std::string path, Database* table = nullptr)
        : path_(std::move(path)), db_(table) {}

    // False (with an error line) when the code cannot be written.
    bool Deliver(std::string_view email, std::string_view code, std::int64_t expiresAt);
    const std::string& Path() const { return path_; }

    // Every code of the outbox table, oldest first, as the file's JSON lines; false when it cannot be read.
    static bool PrintTable(Database& db, std::string& lines);

  private:
    bool DeliverToFile(const std::string& line, std::string_view email);
    bool DeliverToTable(std::string_view email, std::string_view code, std::int64_t expiresAt);

    std::string path_;
    Database* db_ = nullptr;
    std::mutex mutex_;
};

}  // namespace server
