/*
 * Wraps one SQLite connection: opening, plain statements and transactions. Nothing here takes the
 * mutex, so callers hold Lock() themselves, also around LastInsertId and Changes, which report on
 * the connection's latest work.
 */
#include "server/Database.h"

#include <sqlite3.h>

#include "engine/core/Log.h"

namespace server {

std::unique_ptr<Database> Database::Open(const std::string& path) {
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &handle,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        engine::Log::Error("database: cannot open \"" + path +
                           "\": " + (handle ? sqlite3_errmsg(handle) : "no memory"));
        // SQLite can hand back a handle even when opening fails, and it must still be closed;
        // closing null does nothing.
        sqlite3_close(handle);
        return nullptr;
    }
    std::unique_ptr<Database> db(new Database(handle));
    sqlite3_busy_timeout(handle, 5000);
    if (!db->Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;"))
        return nullptr;
    return db;
}

Database::~Database() {
    // Statements must be gone by now, as sqlite3_close refuses to close while any is unfinalised.
    sqlite3_close(db_);
}

bool Database::Exec(std::string_view sql) {
    char* message = nullptr;
    std::string text(sql);
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        engine::Log::Error("database: \"" + text + "\" failed: " + (message ? message : sqlite3_errmsg(db_)));
        sqlite3_free(message);
        return false;
    }
    return true;
}

std::int64_t Database::LastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

int Database::Changes() const {
    return sqlite3_changes(db_);
}

// IMMEDIATE takes the write lock at the start, not at the first write.
Database::Transaction::Transaction(Database& db) : db_(db), begun_(db.Exec("BEGIN IMMEDIATE")) {}

Database::Transaction::~Transaction() {
    if (begun_ && !done_) db_.Exec("ROLLBACK");
}

bool Database::Transaction::Commit() {
    if (!begun_ || done_) return false;
    done_ = true;
    if (db_.Exec("COMMIT")) return true;
    // A failed COMMIT can leave the transaction open, and done_ already stops the destructor from
    // rolling back.
    db_.Exec("ROLLBACK");
    return false;
}

}  // namespace server
