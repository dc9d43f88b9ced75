/*
 * Wraps one SQLite statement from prepare to finalize. The first failure is logged and remembered
 * in ok_; later binds and steps then do nothing, so a caller can chain Bind() calls and check only
 * the result of Run(). Parameters count from 1, columns from 0.
 */
#include "server/SqlStatement.h"

#include <sqlite3.h>

#include "engine/core/Log.h"

namespace server {

SqlStatement::SqlStatement(sqlite3* db, std::string_view sql) : db_(db), sql_(sql) {
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
        Fail("prepare");
    }
}

SqlStatement::~SqlStatement() {
    sqlite3_finalize(stmt_);
}

void SqlStatement::Fail(std::string_view what) {
    if (!ok_) return;
    ok_ = false;
    engine::Log::Error("database: " + std::string(what) + " failed: " + sqlite3_errmsg(db_) + " in \"" +
                       sql_ + "\"");
}

SqlStatement& SqlStatement::Bind(int index, std::int64_t value) {
    if (ok_ && sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) Fail("bind");
    return *this;
}

SqlStatement& SqlStatement::Bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's string may go away
    // before the statement runs.
    if (ok_ && sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()),
                                 SQLITE_TRANSIENT) != SQLITE_OK) {
        Fail("bind");
    }
    return *this;
}

SqlStatement& SqlStatement::Bind(int index, double value) {
    if (ok_ && sqlite3_bind_double(stmt_, index, value) != SQLITE_OK) Fail("bind");
    return *this;
}

SqlStatement& SqlStatement::BindNull(int index) {
    if (ok_ && sqlite3_bind_null(stmt_, index) != SQLITE_OK) Fail("bind");
    return *this;
}

// False means either no more rows or a failure; ok_ tells the two apart.
bool SqlStatement::Next() {
    if (!ok_) return false;
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Fail("step");
    return false;
}

// Steps through to the end and discards any rows.
bool SqlStatement::Run() {
    while (Next()) {
    }
    return ok_;
}

std::int64_t SqlStatement::Int(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

double SqlStatement::Real(int column) const {
    return sqlite3_column_double(stmt_, column);
}

std::string SqlStatement::Text(int column) const {
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    // SQL NULL reads as an empty string; IsNull() tells them apart.
    if (!text) return {};
    // The byte count keeps text that contains zero bytes whole.
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

bool SqlStatement::IsNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

}  // namespace server
