#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "server/SqlStatement.h"

struct sqlite3;

namespace server {

// The server's SQLite file. The HTTP server answers on several threads, so every store takes Lock() for the
// whole of one operation (statements and transaction together) before touching the connection.
class Database {
  public:
    // Opens (creating when missing) the file in WAL mode; answers nothing and logs when it cannot.
    static std::unique_ptr<Database> Open(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    [[nodiscard]] std::unique_lock<std::mutex> Lock() { return std::unique_lock(mutex_); }

    // Runs statements without parameters (schema, pragmas, transaction control).
    bool Exec(std::string_view sql);
    SqlStatement Prepare(std::string_view sql) { return SqlStatement(db_, sql); }
    std::int64_t LastInsertId() const;
    int Changes() const;

    // Begin at construction; without Commit() the destructor rolls back.
    class Transaction {
      public:
        explicit Transaction(Database& db);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        bool Commit();
        bool ok() const { return begun_; }

      private:
        Database& db_;
        bool begun_;
        bool done_ = false;
    };

  private:
    explicit Database(sqlite3* db) : db_(db) {}
    sqlite3* db_;
    std::mutex mutex_;
};

}  // namespace server
