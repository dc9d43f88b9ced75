#include "server/PostgresConnection.h"

#include <libpq-fe.h>

#include <cstring>

#include "engine/core/Log.h"
#include "server/PostgresStatement.h"

namespace server {

std::string PostgresConnection::Redacted(const std::string& url) {
    // postgresql://user:password@host/db -> postgresql://user:***@host/db
    std::size_t scheme = url.find("://");
    std::size_t at = url.find('@', scheme == std::string::npos ? 0 : scheme + 3);
    if (scheme == std::string::npos || at == std::string::npos) return url;
    std::size_t colon = url.find(':', scheme + 3);
    if (colon == std::string::npos || colon > at) return url;
    return url.substr(0, colon + 1) + "***" + url.substr(at);
}

PostgresConnection::PostgresConnection(std::string url) : url_(std::move(url)) {
    Usable();
}

PostgresConnection::~PostgresConnection() {
    PQfinish(conn_);
}

bool PostgresConnection::Usable() {
    if (conn_ && PQstatus(conn_) == CONNECTION_OK) return true;
    PQfinish(conn_);
    prepared_.clear();
    // A short connect time-out so a request fails soon while the database is away; the URL may set its own.
    const char* keys[] = {"connect_timeout", "dbname", nullptr};
    const char* values[] = {"3", url_.c_str(), nullptr};
    conn_ = PQconnectdbParams(keys, values, 1);
    if (conn_ && PQstatus(conn_) == CONNECTION_OK) {
        // Notices ("relation ... already exists, skipping") are the server's remarks on statements that
        // worked; libpq would print them on stderr.
        PQsetNoticeProcessor(
            conn_,
            [](void*, const char* message) { engine::Log::Debug(std::string("database: ") + message); },
            nullptr);
        if (reportedOutage_) engine::Log::Info("database: connected again to " + Redacted(url_));
        reportedOutage_ = false;
        return true;
    }
    if (!reportedOutage_) {
        engine::Log::Error("database: cannot connect to " + Redacted(url_) + ": " +
                           (conn_ ? PQerrorMessage(conn_) : "no memory"));
    }
    reportedOutage_ = true;
    return false;
}

std::unique_ptr<SqlStatement> PostgresConnection::Prepare(std::string_view sql) {
    return std::make_unique<PostgresStatement>(*this, sql);
}

SqlError PostgresConnection::Classify(pg_result* result) const {
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) return SqlError::kConnectionLost;
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    if (!state) return SqlError::kConnectionLost;
    if (std::strcmp(state, "23505") == 0) return SqlError::kUniqueViolation;
    if (std::strcmp(state, "40001") == 0 || std::strcmp(state, "40P01") == 0) return SqlError::kRetryable;
    // 08: connection exceptions; 57P01..03: the server is shutting down or starting.
    if (std::strncmp(state, "08", 2) == 0 || std::strncmp(state, "57P0", 4) == 0)
        return SqlError::kConnectionLost;
    return SqlError::kOther;
}

void PostgresConnection::Report(pg_result* result, SqlError error, const std::string& sql) {
    NoteError(error);
    // Taken ids and serialization conflicts are answers the stores handle; a lost connection is logged once
    // by Usable() when it cannot come back.
    if (error == SqlError::kUniqueViolation || error == SqlError::kRetryable) return;
    if (error == SqlError::kConnectionLost) {
        engine::Log::Warning("database: the connection to the database was lost");
        return;
    }
    const char* message = result ? PQresultErrorMessage(result) : PQerrorMessage(conn_);
    engine::Log::Error("database: \"" + sql + "\" failed: " + (message ? message : "unknown error"));
}

bool PostgresConnection::Exec(std::string_view sql) {
    const std::string text(sql);
    if (!Usable()) {
        NoteError(SqlError::kConnectionLost);
        return false;
    }
    pg_result* result = PQexec(conn_, text.c_str());
    ExecStatusType status = PQresultStatus(result);
    bool done = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    if (!done) Report(result, Classify(result), text);
    PQclear(result);
    return done;
}

pg_result* PostgresConnection::Execute(const std::string& sql,
                                       const std::vector<std::optional<std::string>>& params,
                                       SqlError& error) {
    if (!Usable()) {
        error = SqlError::kConnectionLost;
        NoteError(error);
        return nullptr;
    }
    auto named = prepared_.find(sql);
    if (named == prepared_.end()) {
        std::string name = "s" + std::to_string(prepared_.size() + 1);
        pg_result* made = PQprepare(conn_, name.c_str(), sql.c_str(), 0, nullptr);
        bool preparedOk = PQresultStatus(made) == PGRES_COMMAND_OK;
        if (!preparedOk) {
            error = Classify(made);
            Report(made, error, sql);
            PQclear(made);
            return nullptr;
        }
        PQclear(made);
        named = prepared_.emplace(sql, std::move(name)).first;
    }
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const auto& param : params) values.push_back(param ? param->c_str() : nullptr);
    pg_result* result = PQexecPrepared(conn_, named->second.c_str(), static_cast<int>(values.size()),
                                       values.data(), nullptr, nullptr, 0);
    ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
    error = Classify(result);
    Report(result, error, sql);
    PQclear(result);
    return nullptr;
}

}  // namespace server
