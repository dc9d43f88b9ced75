#pragma once
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "server/SqlConnection.h"

namespace server {

// The store's database: a SQLite file (the default) or a PostgreSQL database (a postgresql:// address).
// Operations borrow a connection for their whole length; a SQLite file has one, so its operations take
// turns, while PostgreSQL has a pool and leaves concurrency to the database. No state that another instance
// of the service would need is kept here.
class Database {
  public:
    using Dialect = SqlConnection::Dialect;

    // True for an address that names a PostgreSQL database.
    static bool IsPostgresUrl(std::string_view where);
    // Opens the file or connects to the database (`connections` at most, for PostgreSQL); answers nothing
    // and logs when it cannot.
    static std::unique_ptr<Database> Open(const std::string& where, int connections = 4);
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Dialect dialect() const { return dialect_; }
    // The address with any password left out, for log lines.
    const std::string& Describe() const { return described_; }

    // A connection lent to one operation, handed back when the lease goes.
    class Lease {
      public:
        Lease(Database& db, std::unique_ptr<SqlConnection> connection)
            : db_(&db), connection_(std::move(connection)) {}
        Lease(Lease&& other) noexcept = default;
        Lease& operator=(Lease&&) = delete;
        ~Lease();
        SqlConnection* operator->() const { return connection_.get(); }
        SqlConnection& operator*() const { return *connection_; }

      private:
        Database* db_;
        std::unique_ptr<SqlConnection> connection_;
    };
    // Waits for a free connection.
    Lease Borrow();

    // Runs statements without parameters.
    bool Exec(std::string_view sql);
    // True while a statement reaches the database.
    bool Reachable();

    // What the body of a transaction asks for when it has run.
    enum class Step { kCommit, kRollback, kRetry };
    enum class Outcome { kCommitted, kRolledBack, kFailed };
    // Runs `body` in one transaction. A serialization failure or deadlock (another instance wrote the same
    // rows), or a connection lost before the commit, runs it again from the start, so the body must leave
    // its answer only in what it sets on each run. kFailed: not stored (the body's answer is void).
    Outcome Transact(const std::function<Step(SqlConnection&)>& body);

  private:
    Database(Dialect dialect, std::string described, std::vector<std::unique_ptr<SqlConnection>> pool);
    void GiveBack(std::unique_ptr<SqlConnection> connection);

    Dialect dialect_;
    std::string described_;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<SqlConnection>> idle_;
};

}  // namespace server
