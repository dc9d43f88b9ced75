#pragma once
#include <memory>
#include <string_view>

#include "server/SqlError.h"
#include "server/SqlStatement.h"

namespace server {

// One connection to the store's database, used by one operation at a time (Database hands them out).
class SqlConnection {
  public:
    enum class Dialect { kSqlite, kPostgres };

    virtual ~SqlConnection() = default;
    virtual Dialect dialect() const = 0;

    virtual std::unique_ptr<SqlStatement> Prepare(std::string_view sql) = 0;
    // Runs statements without parameters (schema, transaction control).
    virtual bool Exec(std::string_view sql) = 0;
    // Starts a transaction that sees one snapshot and fails (kRetryable) rather than lose a concurrent
    // write.
    virtual bool Begin() = 0;
    // Reconnects a connection that was lost; false while the database cannot be reached.
    virtual bool Usable() = 0;

    // The first failure of a statement since the last call, which clears it.
    SqlError TakeError() {
        SqlError error = firstError_;
        firstError_ = SqlError::kNone;
        return error;
    }
    void NoteError(SqlError error) {
        if (firstError_ == SqlError::kNone) firstError_ = error;
    }

  private:
    SqlError firstError_ = SqlError::kNone;
};

}  // namespace server
