#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/SqlStatement.h"

struct pg_result;

namespace server {

class PostgresConnection;

// A statement on PostgreSQL: the parameters are gathered as text and the statement runs, prepared once per
// connection, at the first Next(). The whole result is held, so rows are stepped through in memory.
class PostgresStatement : public SqlStatement {
  public:
    PostgresStatement(PostgresConnection& connection, std::string_view sql)
        : connection_(connection), sql_(sql) {}
    ~PostgresStatement() override;
    PostgresStatement(const PostgresStatement&) = delete;
    PostgresStatement& operator=(const PostgresStatement&) = delete;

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
    void Set(int index, std::optional<std::string> value);
    const char* Value(int column) const;

    PostgresConnection& connection_;
    std::string sql_;
    std::vector<std::optional<std::string>> params_;
    pg_result* result_ = nullptr;
    bool ran_ = false;
    int row_ = -1;
    int rows_ = 0;
    std::int64_t changes_ = 0;
};

}  // namespace server
