#include "engine/platform/Preferences.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <mutex>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace engine {
namespace {

// The value column has no declared type, so SQLite keeps what is bound as it is: an int as INTEGER, a
// float as an 8-byte REAL (sign of zero included) and a string as TEXT. A NaN float is stored as NULL.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";
constexpr const char* kInMemory = ":memory:";

enum class Kind { Int, Float, String };

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Int:
            return "int";
        case Kind::Float:
            return "float";
        case Kind::String:
            return "string";
    }
    return "?";
}

std::string Quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

// Resets a statement and drops its bindings when a call is done with it.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    sqlite3_stmt* get() const { return statement_; }

private:
    sqlite3_stmt* statement_;
};

struct Store {
    std::mutex mutex;
    sqlite3* db = nullptr;
    std::string file;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* find = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* clear = nullptr;

    void Close() {
        for (sqlite3_stmt** statement : {&put, &find, &remove, &clear}) {
            sqlite3_finalize(*statement);
            *statement = nullptr;
        }
        if (db != nullptr) sqlite3_close(db);
        db = nullptr;
        file.clear();
    }

    // Opens `path` and prepares the statements; on failure everything is closed again and the reason
    // is returned.
    std::optional<std::string> TryOpen(const std::string& path) {
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) return Fail();
        sqlite3_busy_timeout(db, 2000);
        if (path != kInMemory && !UseWriteAheadLog()) return Fail();
        if (sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK)
            return Fail();
        if (sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return Fail();
        if (!Prepare("INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", put) ||
            !Prepare("SELECT type, value FROM prefs WHERE key = ?1", find) ||
            !Prepare("DELETE FROM prefs WHERE key = ?1", remove) || !Prepare("DELETE FROM prefs", clear)) {
            return Fail();
        }
        file = path;
        return std::nullopt;
    }

    bool UseWriteAheadLog() {
        sqlite3_stmt* statement = nullptr;
        if (!Prepare("PRAGMA journal_mode=WAL", statement)) return false;
        int result = sqlite3_step(statement);
        const unsigned char* mode = result == SQLITE_ROW ? sqlite3_column_text(statement, 0) : nullptr;
        bool wal = mode != nullptr && std::string_view(reinterpret_cast<const char*>(mode)) == "wal";
        sqlite3_finalize(statement);
        if (result != SQLITE_ROW) return false;
        if (!wal) {
            // The file works, only without a write-ahead log (some network file systems); writes still
            // commit.
            Log::Warning("Preferences: " + std::string(sqlite3_db_filename(db, "main")) +
                         " cannot use a write-ahead log; using SQLite's default journal");
        }
        return true;
    }

    bool Prepare(const char* sql, sqlite3_stmt*& statement) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) == SQLITE_OK;
    }

    std::optional<std::string> Fail() {
        std::string reason = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
        Close();
        return reason;
    }

    void Open(const std::string& path) {
        Close();
        std::optional<std::string> failure = TryOpen(path);
        if (!failure) return;
        Log::Error("Preferences: cannot open " + path + ": " + *failure +
                   "; preferences are kept in memory for this run and the file is left untouched");
        if (TryOpen(kInMemory)) Log::Error("Preferences: cannot open an in-memory store either");
    }

    bool EnsureOpen() {
        if (db == nullptr) Open(DataFolder::File("prefs.sqlite"));
        return db != nullptr;
    }

    void Put(std::string_view key, Kind kind, auto bindValue) {
        if (!EnsureOpen()) return;
        StatementUse use(put);
        sqlite3_bind_text(put, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(put, 2, KindName(kind), -1, SQLITE_STATIC);
        bindValue(put, 3);
        if (sqlite3_step(put) != SQLITE_DONE) {
            Log::Error("Preferences: cannot store " + Quoted(key) + " in " + file + ": " +
                       sqlite3_errmsg(db) + "; the previous value stays");
        }
    }

    // Steps `find` to the row of `key` when it holds a value of `kind`; a value of another kind is
    // reported once and treated as absent.
    bool Find(const StatementUse& use, std::string_view key, Kind kind) {
        sqlite3_stmt* statement = use.get();
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        int result = sqlite3_step(statement);
        if (result == SQLITE_DONE) return false;
        if (result != SQLITE_ROW) {
            Log::Error("Preferences: cannot read " + Quoted(key) + " from " + file + ": " +
                       sqlite3_errmsg(db) + "; answering the default");
            return false;
        }
        const char* stored = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        std::string_view storedKind = stored != nullptr ? stored : "";
        if (storedKind == KindName(kind)) return true;
        Log::Warning("Preferences: " + Quoted(key) + " is stored as " + std::string(storedKind) +
                     ", read as " + KindName(kind) + "; answering the default");
        return false;
    }

    template <class T>
    T Get(std::string_view key, Kind kind, T defaultValue, auto readValue) {
        if (!EnsureOpen()) return defaultValue;
        StatementUse use(find);
        return Find(use, key, kind) ? readValue(find, 1) : defaultValue;
    }

    void Run(sqlite3_stmt* statement, const std::string& what) {
        if (sqlite3_step(statement) != SQLITE_DONE) {
            Log::Error("Preferences: cannot " + what + " in " + file + ": " + sqlite3_errmsg(db) +
                       "; the stored values stay");
        }
    }
};

Store& TheStore() {
    static Store store;
    return store;
}

}  // namespace

void Preferences::Open(const std::string& file) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.Open(file);
}

void Preferences::Close() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.Close();
}

bool Preferences::IsOpen() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.db != nullptr;
}

void Preferences::SetInt(std::string_view key, int value) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.Put(key, Kind::Int, [value](sqlite3_stmt* s, int at) { sqlite3_bind_int(s, at, value); });
}

void Preferences::SetFloat(std::string_view key, float value) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.Put(key, Kind::Float, [value](sqlite3_stmt* s, int at) { sqlite3_bind_double(s, at, value); });
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.Put(key, Kind::String, [value](sqlite3_stmt* s, int at) {
        sqlite3_bind_text(s, at, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    });
}

int Preferences::GetInt(std::string_view key, int defaultValue) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.Get(key, Kind::Int, defaultValue,
                     [](sqlite3_stmt* s, int at) { return sqlite3_column_int(s, at); });
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.Get(key, Kind::Float, defaultValue, [](sqlite3_stmt* s, int at) {
        if (sqlite3_column_type(s, at) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
        return static_cast<float>(sqlite3_column_double(s, at));
    });
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.Get(key, Kind::String, std::string(defaultValue), [](sqlite3_stmt* s, int at) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, at));
        return text != nullptr ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, at)))
                               : std::string();
    });
}

bool Preferences::HasKey(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!store.EnsureOpen()) return false;
    StatementUse use(store.find);
    sqlite3_bind_text(store.find, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return sqlite3_step(store.find) == SQLITE_ROW;
}

void Preferences::DeleteKey(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!store.EnsureOpen()) return;
    StatementUse use(store.remove);
    sqlite3_bind_text(store.remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    store.Run(store.remove, "delete " + Quoted(key));
}

void Preferences::DeleteAll() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!store.EnsureOpen()) return;
    StatementUse use(store.clear);
    store.Run(store.clear, "delete every preference");
}

void Preferences::Save() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (store.db == nullptr || store.file == kInMemory) return;
    // With synchronous=NORMAL a commit reaches the operating system at once (so a killed process keeps it);
    // a full checkpoint syncs the log and the database file, which makes it survive a power loss too.
    int result = sqlite3_wal_checkpoint_v2(store.db, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    if (result != SQLITE_OK) {
        Log::Error("Preferences: cannot make " + store.file + " durable: " + sqlite3_errmsg(store.db) +
                   "; the values are stored but may not survive a power loss");
    }
}

}  // namespace engine
