#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/SqlConnection.h"

struct pg_conn;
struct pg_result;

namespace server {

// One libpq connection to the service's PostgreSQL database. Each statement text is prepared once per
// connection; a connection that was lost is opened again by Usable().
class PostgresConnection : public SqlConnection {
  public:
    // `url` is a postgresql:// connection URI; it may name a passfile instead of carrying a password.
    explicit PostgresConnection(std::string url);
    ~PostgresConnection() override;
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    Dialect dialect() const override { return Dialect::kPostgres; }
    std::unique_ptr<SqlStatement> Prepare(std::string_view sql) override;
    bool Exec(std::string_view sql) override;
    // REPEATABLE READ: a concurrent update of a row this transaction changes fails it with a serialization
    // error, and the store runs it again, instead of one of the two writes being lost.
    bool Begin() override { return Exec("BEGIN ISOLATION LEVEL REPEATABLE READ"); }
    bool Usable() override;

    // Runs a statement with text parameters; answers its result, or nothing with `error` set.
    pg_result* Execute(const std::string& sql, const std::vector<std::optional<std::string>>& params,
                       SqlError& error);

    // The address without its password, for log lines.
    static std::string Redacted(const std::string& url);

  private:
    SqlError Classify(pg_result* result) const;
    void Report(pg_result* result, SqlError error, const std::string& sql);

    std::string url_;
    pg_conn* conn_ = nullptr;
    std::map<std::string, std::string> prepared_;  // statement text -> prepared name
    bool reportedOutage_ = false;
};

}  // namespace server
