#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

// One prepared SQLite statement. Values are always bound as parameters (1-based), never spliced into SQL.
// Errors are logged once and leave the statement failed: Next() and Run() then answer false and ok() is
// false.
class SqlStatement {
  public:
    SqlStatement(sqlite3* db, std::string_view sql);
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    SqlStatement& Bind(int index, std::int64_t value);
    SqlStatement& Bind(int index, std::string_view value);
    SqlStatement& Bind(int index, double value);
    SqlStatement& BindNull(int index);

    // Steps to the next row: true while a row is there, false at the end or on an error.
    bool Next();
    // Runs the statement to completion; true on success.
    bool Run();

    std::int64_t Int(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;

    bool ok() const { return ok_; }

  private:
    void Fail(std::string_view what);

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    bool ok_ = true;
    std::string sql_;
};

}  // namespace server
