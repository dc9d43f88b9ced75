#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "server/SqlError.h"

namespace server {

// One statement of either back end. Parameters are written $1, $2, ... in the SQL and always bound, never
// spliced into it. Errors are logged once and leave the statement failed: Next() and Run() then answer false
// and ok() is false.
class SqlStatement {
  public:
    virtual ~SqlStatement() = default;

    virtual SqlStatement& Bind(int index, std::int64_t value) = 0;
    virtual SqlStatement& Bind(int index, std::string_view value) = 0;
    virtual SqlStatement& Bind(int index, double value) = 0;
    virtual SqlStatement& BindNull(int index) = 0;

    // Steps to the next row: true while a row is there, false at the end or on an error.
    virtual bool Next() = 0;
    // Runs the statement to completion; true on success.
    bool Run() {
        while (Next()) {
        }
        return ok();
    }

    virtual std::int64_t Int(int column) const = 0;
    virtual double Real(int column) const = 0;
    virtual std::string Text(int column) const = 0;
    virtual bool IsNull(int column) const = 0;
    // Rows the finished statement inserted, changed or deleted.
    virtual std::int64_t RowsChanged() const = 0;

    bool ok() const { return error_ == SqlError::kNone; }
    SqlError error() const { return error_; }

  protected:
    SqlError error_ = SqlError::kNone;
};

}  // namespace server
