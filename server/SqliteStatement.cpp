/*
 * Runs one prepared SQLite statement through binding, stepping and column reads. The first failure
 * sets error_, and from then on binding and stepping do nothing, so callers can chain Bind() calls
 * and check once at the end. Each recorded failure also goes to the connection, where it outlives
 * the statement.
 */
#include "server/SqliteStatement.h"

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "server/SqlConnection.h"

namespace server {

SqliteStatement::SqliteStatement(SqlConnection& connection, sqlite3* db, std::string_view sql)
    : connection_(connection), db_(db), sql_(sql) {
    // The length is passed because the view may lack a terminator.
    int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) Fail("prepare", rc);
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(stmt_);
}

// Keeps the first failure only; later ones would be consequences of it.
void SqliteStatement::Fail(std::string_view what, int rc) {
    if (!ok()) return;
    // The low byte of an extended code is its primary code: 517, a busy snapshot, gives 5, which
    // is SQLITE_BUSY and so retryable. Unique violations need the full code, as other constraint
    // failures share their primary code.
    const int primary = rc & 0xFF;
    const bool unique = rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY;
    error_ = unique                                                 ? SqlError::kUniqueViolation
             : (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) ? SqlError::kRetryable
                                                                    : SqlError::kOther;
    connection_.NoteError(error_);
    // A taken e-mail address or id is an answer, not a fault: the store reports it.
    if (unique) return;
    engine::Log::Error("database: " + std::string(what) + " failed: " + sqlite3_errmsg(db_) + " in \"" +
                       sql_ + "\"");
}

int SqliteStatement::Slot(int index) {
    const std::string name = "$" + std::to_string(index);
    // Slots are numbered by first appearance in the text: in "a = $2 AND b = $1", index 2 is slot
    // 1. Zero means that the text has no such parameter.
    int slot = sqlite3_bind_parameter_index(stmt_, name.c_str());
    if (slot == 0) Fail("bind " + name, SQLITE_RANGE);
    return slot;
}

SqlStatement& SqliteStatement::Bind(int index, std::int64_t value) {
    int slot = ok() ? Slot(index) : 0;
    if (slot) {
        int rc = sqlite3_bind_int64(stmt_, slot, value);
        if (rc != SQLITE_OK) Fail("bind", rc);
    }
    return *this;
}

SqlStatement& SqliteStatement::Bind(int index, std::string_view value) {
    int slot = ok() ? Slot(index) : 0;
    if (slot) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go away before
        // the statement runs.
        int rc =
            sqlite3_bind_text(stmt_, slot, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        if (rc != SQLITE_OK) Fail("bind", rc);
    }
    return *this;
}

SqlStatement& SqliteStatement::Bind(int index, double value) {
    int slot = ok() ? Slot(index) : 0;
    if (slot) {
        int rc = sqlite3_bind_double(stmt_, slot, value);
        if (rc != SQLITE_OK) Fail("bind", rc);
    }
    return *this;
}

SqlStatement& SqliteStatement::BindNull(int index) {
    int slot = ok() ? Slot(index) : 0;
    if (slot) {
        int rc = sqlite3_bind_null(stmt_, slot);
        if (rc != SQLITE_OK) Fail("bind", rc);
    }
    return *this;
}

// Callers should stop at the first false, because stepping again after the end starts the
// statement over.
bool SqliteStatement::Next() {
    if (!ok()) return false;
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) {
        // The count belongs to the connection, so it is saved before another statement can replace
        // it.
        changes_ = sqlite3_changes(db_);
    } else {
        Fail("step", sqlite3_extended_errcode(db_));
    }
    return false;
}

std::int64_t SqliteStatement::Int(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

double SqliteStatement::Real(int column) const {
    return sqlite3_column_double(stmt_, column);
}

std::string SqliteStatement::Text(int column) const {
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    // NULL and empty text both come back as an empty string; IsNull() tells them apart.
    if (!text) return {};
    // The byte count is read after the text call, so it measures the converted text, and embedded
    // zero bytes survive.
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

bool SqliteStatement::IsNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

}  // namespace server
