#include "server/SqliteConnection.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "server/SqliteStatement.h"

namespace server {
namespace {

// SQLite gives its -wal and -shm files the mode of the database file, so the database file is created
// owner-only before SQLite opens it, and a file of an earlier version (made 0644) is narrowed.
bool MakeOwnerOnly(const std::string& path) {
    // The mode argument applies only when the file is created; the fchmod below covers a file that
    // already exists.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        engine::Log::Error("database: cannot create \"" + path + "\": " + std::strerror(errno));
        return false;
    }
    bool narrowed = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string companion = path + suffix;
        // A missing companion is normal, as SQLite creates these files when it needs them.
        if (::chmod(companion.c_str(), 0600) != 0 && errno != ENOENT) narrowed = false;
    }
    if (!narrowed) {
        engine::Log::Warning("database: cannot make \"" + path +
                             "\" readable by its owner only: " + std::strerror(errno));
    }
    return true;
}

}  // namespace

std::unique_ptr<SqliteConnection> SqliteConnection::Open(const std::string& path) {
    // An in-memory database has no file to protect.
    if (path != ":memory:" && !MakeOwnerOnly(path)) return nullptr;
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &handle,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        engine::Log::Error("database: cannot open \"" + path +
                           "\": " + (handle ? sqlite3_errmsg(handle) : "no memory"));
        // SQLite can hand back a handle even when opening fails, and it still has to be closed;
        // closing null does nothing.
        sqlite3_close(handle);
        return nullptr;
    }
    // SqliteStatement::Fail() needs the extended codes to tell a unique violation from other
    // constraint failures.
    sqlite3_extended_result_codes(handle, 1);
    std::unique_ptr<SqliteConnection> connection(new SqliteConnection(handle));
    // A locked database is retried for up to 5000 ms before a statement fails as busy.
    sqlite3_busy_timeout(handle, 5000);
    if (!connection->Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;"))
        return nullptr;
    return connection;
}

SqliteConnection::~SqliteConnection() {
    sqlite3_close(db_);
}

std::unique_ptr<SqlStatement> SqliteConnection::Prepare(std::string_view sql) {
    return std::make_unique<SqliteStatement>(*this, db_, sql);
}

bool SqliteConnection::Exec(std::string_view sql) {
    char* message = nullptr;
    // sqlite3_exec needs a terminated string, which a string_view does not promise.
    std::string text(sql);
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        engine::Log::Error("database: \"" + text + "\" failed: " + (message ? message : sqlite3_errmsg(db_)));
        sqlite3_free(message);
        NoteError(SqlError::kOther);
        return false;
    }
    return true;
}

}  // namespace server
