#pragma once
#include <memory>
#include <string>

#include "server/SqlConnection.h"

struct sqlite3;

namespace server {

// The SQLite file of the standalone service, in WAL mode. The file and its -wal and -shm companions are
// readable by the owner only: they hold password hashes and token digests.
class SqliteConnection : public SqlConnection {
  public:
    // Opens (creating when missing) the file; answers nothing and logs when it cannot.
    static std::unique_ptr<SqliteConnection> Open(const std::string& path);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    Dialect dialect() const override { return Dialect::kSqlite; }
    std::unique_ptr<SqlStatement> Prepare(std::string_view sql) override;
    bool Exec(std::string_view sql) override;
    // The write lock is taken at once, so two writers never deadlock on an upgrade.
    bool Begin() override { return Exec("BEGIN IMMEDIATE"); }
    bool Usable() override { return true; }

  private:
    explicit SqliteConnection(sqlite3* db) : db_(db) {}
    sqlite3* db_;
};

}  // namespace server
