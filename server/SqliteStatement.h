#pragma once
#include <string>
#include <string_view>

#include "server/SqlStatement.h"

struct sqlite3;
struct sqlite3_stmt;

namespace server {

class SqlConnection;

// A prepared SQLite statement. The $N parameters are SQLite named parameters, looked up by name, so their
// order in the text does not matter.
class SqliteStatement : public SqlStatement {
  public:
    SqliteStatement(SqlConnection& connection, sqlite3* db, std::string_view sql);
    ~SqliteStatement() override;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqlStatement& Bind(int index, std::int64_t value) override;
    SqlStatement& Bind(int index, std::string_view value) override;
    SqlStatement& Bind(int index, double value) override;
    SqlStatement& BindNull(int index) override;
    bool Next() override;
    std::int64_t Int(int column) const override;
    double Real(int column) const override;
    std::string Text(int column) const override;
    bool IsNull(int column) const override;
    std::int64_t RowsChanged() const override { return changes_; }

  private:
    int Slot(int index);
    void Fail(std::string_view what, int rc);

    SqlConnection& connection_;
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    std::string sql_;
    std::int64_t changes_ = 0;
};

}  // namespace server
