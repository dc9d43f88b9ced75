#include "engine/platform/Preferences.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

// The value column has no declared type, so SQLite keeps what is bound as it is: an int as INTEGER, a
// float as an 8-byte REAL (sign of zero included) and a string as TEXT. Non-finite floats are refused.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";
constexpr const char* kInMemory = ":memory:";

struct OpenFailure {
    std::string reason;
    bool damaged = false;  // the file's content is at fault, not its surroundings
};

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

// SQLite removes the log files of a store it cannot read when it closes it; a second name for each, taken
// before the store is opened, keeps them for the copy put aside. The names have the form of the atomic
// writer's temporaries, so a crash before they are removed leaves nothing behind for long.
class CompanionKeeper {
  public:
    static constexpr const char* kSuffixes[] = {"-wal", "-shm"};

    explicit CompanionKeeper(const std::string& path) {
        if (path == kInMemory) return;
        size_t slash = path.find_last_of('/');
        std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
        std::string base = path.substr(slash == std::string::npos ? 0 : slash + 1);
        for (const char* suffix : kSuffixes) {
            std::string kept = folder + "/." + base + suffix + "." + std::to_string(::getpid()) + "-0.tmp";
            ::unlink(kept.c_str());
            if (::link((path + suffix).c_str(), kept.c_str()) == 0) kept_[suffix] = kept;
        }
    }
    ~CompanionKeeper() {
        for (const auto& [suffix, kept] : kept_) ::unlink(kept.c_str());
    }
    CompanionKeeper(const CompanionKeeper&) = delete;
    CompanionKeeper& operator=(const CompanionKeeper&) = delete;

    void MoveKept(const char* suffix, const std::string& to) {
        auto found = kept_.find(suffix);
        if (found != kept_.end() && Files::Rename(found->second, to)) kept_.erase(found);
    }

  private:
    std::map<std::string, std::string> kept_;
};

// A stored row as read once from the store: its kind and its value with SQLite's own type.
struct Row {
    bool present = false;
    std::string kind;
    int valueType = SQLITE_NULL;
    sqlite3_int64 integer = 0;
    double real = 0;
    std::string text;  // SQLite's text form of the value (the value itself for a string)
};

// Finds a cached row by a key given as a view, without making a string of it.
struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

struct Store {
    std::mutex mutex;
    // Rows already read, present or not, so reading a preference again (every sound played asks the
    // sound switch) does not go to SQLite. Every write through this store forgets the rows it touches,
    // and the cache goes with the store when it is closed or another is opened.
    std::unordered_map<std::string, Row, KeyHash, std::equal_to<>> rows;
    sqlite3* db = nullptr;
    std::string file;
    bool writeAheadLog = false;  // false on file systems where SQLite falls back to its default journal
    // The file system the store is on, and the count of whole-file-system syncs taken after its last
    // write: a sync of that file system begun since then has made the write durable already.
    std::optional<dev_t> device;
    std::optional<uint64_t> writtenAtSync;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* find = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* clear = nullptr;

    void Close() {
        rows.clear();
        for (sqlite3_stmt** statement : {&put, &find, &remove, &clear}) {
            sqlite3_finalize(*statement);
            *statement = nullptr;
        }
        if (db != nullptr) sqlite3_close(db);
        db = nullptr;
        file.clear();
        writeAheadLog = false;
        device.reset();
        writtenAtSync.reset();
    }

    void Written() { writtenAtSync = Files::FileSystemSyncs(); }

    // Opens `path` and prepares the statements; on failure everything is closed again and the reason
    // is returned, with whether the file itself is damaged (as opposed to busy, unwritable or out of
    // space, which a later start may not meet again).
    std::optional<OpenFailure> TryOpen(const std::string& path) {
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) return Fail();
        sqlite3_busy_timeout(db, 2000);
        if (path != kInMemory) {
            if (auto damage = Damage()) return Fail(*damage);
            if (!UseWriteAheadLog()) return Fail();
        }
        if (sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK)
            return Fail();
        if (sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return Fail();
        if (!Prepare("INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", put) ||
            !Prepare("SELECT type, value FROM prefs WHERE key = ?1", find) ||
            !Prepare("DELETE FROM prefs WHERE key = ?1", remove) || !Prepare("DELETE FROM prefs", clear)) {
            return Fail();
        }
        file = path;
        if (struct stat info; path != kInMemory && ::stat(path.c_str(), &info) == 0) device = info.st_dev;
        return std::nullopt;
    }

    // What is wrong with the file's content, if anything: it is no database, fails SQLite's integrity
    // check, or holds a "prefs" table of another shape. An error that says nothing about the content
    // (a lock held by another process, a full disk) is not damage.
    std::optional<std::string> Damage() {
        std::vector<std::string> rows;
        int result = Rows("PRAGMA integrity_check(1)", rows);
        if (result != SQLITE_DONE) {
            if (IsDamageCode(result)) return std::string(sqlite3_errmsg(db));
            return std::nullopt;  // reported by the step that meets it again
        }
        if (rows.size() != 1 || rows[0] != "ok")
            return "it fails the integrity check (" + (rows.empty() ? std::string("no answer") : rows[0]) +
                   ")";
        std::vector<std::string> columns;
        if (Rows("SELECT name FROM pragma_table_info('prefs')", columns) != SQLITE_DONE) return std::nullopt;
        const std::vector<std::string> expected = {"key", "type", "value"};
        if (!columns.empty() && columns != expected) return std::string("its prefs table has another shape");
        return std::nullopt;
    }

    static bool IsDamageCode(int code) {
        int primary = code & 0xff;
        return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
    }

    // Steps `sql` and collects the first column of every row; answers the last step's result.
    int Rows(const char* sql, std::vector<std::string>& rows) {
        sqlite3_stmt* statement = nullptr;
        int result = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        if (result != SQLITE_OK) return result;
        while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            rows.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
        }
        sqlite3_finalize(statement);
        return result;
    }

    bool UseWriteAheadLog() {
        sqlite3_stmt* statement = nullptr;
        if (!Prepare("PRAGMA journal_mode=WAL", statement)) return false;
        int result = sqlite3_step(statement);
        const unsigned char* mode = result == SQLITE_ROW ? sqlite3_column_text(statement, 0) : nullptr;
        bool wal = mode != nullptr && std::string_view(reinterpret_cast<const char*>(mode)) == "wal";
        sqlite3_finalize(statement);
        if (result != SQLITE_ROW) return false;
        writeAheadLog = wal;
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

    std::optional<OpenFailure> Fail() {
        OpenFailure failure;
        failure.reason = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
        failure.damaged = db != nullptr && IsDamageCode(sqlite3_extended_errcode(db));
        Close();
        return failure;
    }

    std::optional<OpenFailure> Fail(std::string damage) {
        Close();
        return OpenFailure{std::move(damage), true};
    }

    void Open(const std::string& path) {
        Close();  // and the cached rows of the previous store with it
        CompanionKeeper companions(path);
        std::optional<OpenFailure> failure = TryOpen(path);
        if (!failure) return;
        if (failure->damaged) {
            // A damaged store would fail the same way at every start, so nothing would ever be kept
            // again: it goes aside, for whoever wants to look at it, and a new one takes its place.
            std::optional<std::string> aside = MoveAside(path, companions);
            std::optional<OpenFailure> again = aside ? TryOpen(path) : failure;
            if (aside && !again) {
                Log::Error("Preferences: " + path + " is damaged (" + failure->reason +
                           "); moved it aside as " + *aside + " and started a new store");
                return;
            }
            failure = again;
        }
        Log::Error("Preferences: cannot open " + path + ": " + failure->reason +
                   "; preferences are kept in memory for this run and the file is left untouched");
        if (TryOpen(kInMemory)) Log::Error("Preferences: cannot open an in-memory store either");
    }

    // Renames the store and its log files to the first free NAME.broken[.N]; answers the new name.
    static std::optional<std::string> MoveAside(const std::string& path, CompanionKeeper& companions) {
        std::string aside = path + ".broken";
        for (int n = 2; Files::Exists(aside) && n < 1000; ++n) aside = path + ".broken." + std::to_string(n);
        if (!Files::Rename(path, aside)) return std::nullopt;
        for (const char* companion : CompanionKeeper::kSuffixes) {
            if (Files::Exists(path + companion))
                Files::Rename(path + companion, aside + companion);
            else
                companions.MoveKept(companion, aside + companion);
        }
        return aside;
    }

    bool EnsureOpen() {
        if (db == nullptr) Open(DataFolder::File("prefs.sqlite"));
        return db != nullptr;
    }

    // Whether `key` already holds a value of `kind` that `sameValue` takes for the one to be written: the
    // write is then left out (the game sets its switches to what they are at every start).
    bool Holds(std::string_view key, Kind kind, auto sameValue) {
        if (!EnsureOpen()) return false;
        const Row* row = RowOf(key);
        return row != nullptr && row->present && row->kind == KindName(kind) && sameValue(*row);
    }

    void Put(std::string_view key, Kind kind, auto bindValue) {
        if (!EnsureOpen()) return;
        Forget(key);
        StatementUse use(put);
        sqlite3_bind_text(put, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(put, 2, KindName(kind), -1, SQLITE_STATIC);
        bindValue(put, 3);
        if (sqlite3_step(put) != SQLITE_DONE) {
            Log::Error("Preferences: cannot store " + Quoted(key) + " in " + file + ": " +
                       sqlite3_errmsg(db) + "; the previous value stays");
            return;
        }
        Written();
    }

    void Forget(std::string_view key) {
        if (auto it = rows.find(key); it != rows.end()) rows.erase(it);
    }

    // The row of `key`, from the cache or read from the store; nothing when the store cannot be read
    // (reported, and not remembered, so the next read tries again).
    const Row* RowOf(std::string_view key) {
        if (auto it = rows.find(key); it != rows.end()) return &it->second;
        StatementUse use(find);
        sqlite3_bind_text(find, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        int result = sqlite3_step(find);
        if (result != SQLITE_DONE && result != SQLITE_ROW) {
            Log::Error("Preferences: cannot read " + Quoted(key) + " from " + file + ": " +
                       sqlite3_errmsg(db) + "; answering the default");
            return nullptr;
        }
        Row row;
        if (result == SQLITE_ROW) {
            row.present = true;
            const unsigned char* kind = sqlite3_column_text(find, 0);
            row.kind = kind != nullptr ? reinterpret_cast<const char*>(kind) : "";
            row.valueType = sqlite3_column_type(find, 1);
            row.integer = sqlite3_column_int64(find, 1);
            row.real = sqlite3_column_double(find, 1);
            const unsigned char* text = sqlite3_column_text(find, 1);
            if (text != nullptr)
                row.text.assign(reinterpret_cast<const char*>(text),
                                static_cast<size_t>(sqlite3_column_bytes(find, 1)));
        }
        return &rows.emplace(std::string(key), std::move(row)).first->second;
    }

    // `readValue` answers the stored value, or nothing when the row holds something no write of this kind
    // stores (text under "float", an infinity written by other means); that is reported once per read
    // and answered as the default. A value of another kind is reported and treated as absent.
    template <class T>
    T Get(std::string_view key, Kind kind, T defaultValue, auto readValue) {
        if (!EnsureOpen()) return defaultValue;
        const Row* row = RowOf(key);
        if (row == nullptr || !row->present) return defaultValue;
        if (row->kind != KindName(kind)) {
            Log::Warning("Preferences: " + Quoted(key) + " is stored as " + row->kind + ", read as " +
                         KindName(kind) + "; answering the default");
            return defaultValue;
        }
        std::optional<T> value = readValue(*row);
        if (value) return *value;
        Log::Warning("Preferences: " + Quoted(key) + " holds no usable " + KindName(kind) + " (" +
                     StoredText(*row) + "); answering the default");
        return defaultValue;
    }

    static std::string StoredText(const Row& row) {
        if (row.valueType == SQLITE_NULL) return "nothing";
        std::string shown = row.text;
        if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
        return "\"" + shown + "\"";
    }

    void Run(sqlite3_stmt* statement, const std::string& what) {
        if (sqlite3_step(statement) != SQLITE_DONE) {
            Log::Error("Preferences: cannot " + what + " in " + file + ": " + sqlite3_errmsg(db) +
                       "; the stored values stay");
            return;
        }
        Written();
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
    if (store.Holds(key, Kind::Int, [value](const Row& row) {
            return row.valueType == SQLITE_INTEGER && row.integer == value;
        }))
        return;
    store.Put(key, Kind::Int, [value](sqlite3_stmt* s, int at) { sqlite3_bind_int(s, at, value); });
}

void Preferences::SetFloat(std::string_view key, float value) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!std::isfinite(value)) {
        // No reader could use it: a balance of infinity would stay infinite after every purchase.
        Log::Error("Preferences: refused to store " + std::to_string(value) + " as " + Quoted(key) +
                   "; the previous value stays");
        return;
    }
    if (store.Holds(key, Kind::Float, [value](const Row& row) {
            return row.valueType == SQLITE_FLOAT && row.real == static_cast<double>(value) &&
                   std::signbit(row.real) == std::signbit(value);
        }))
        return;
    store.Put(key, Kind::Float, [value](sqlite3_stmt* s, int at) { sqlite3_bind_double(s, at, value); });
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (store.Holds(key, Kind::String,
                    [value](const Row& row) { return row.valueType == SQLITE_TEXT && row.text == value; }))
        return;
    store.Put(key, Kind::String, [value](sqlite3_stmt* s, int at) {
        sqlite3_bind_text(s, at, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    });
}

int Preferences::GetInt(std::string_view key, int defaultValue) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.Get(key, Kind::Int, defaultValue, [](const Row& row) -> std::optional<int> {
        if (row.valueType != SQLITE_INTEGER) return std::nullopt;
        sqlite3_int64 value = row.integer;
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(value);
    });
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.Get(key, Kind::Float, defaultValue, [](const Row& row) -> std::optional<float> {
        if (row.valueType != SQLITE_FLOAT && row.valueType != SQLITE_INTEGER)
            return std::nullopt;  // NULL is a NaN stored earlier
        double value = row.real;
        if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
            return std::nullopt;
        return static_cast<float>(value);
    });
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.Get(key, Kind::String, std::string(defaultValue),
                     [](const Row& row) -> std::optional<std::string> { return row.text; });
}

bool Preferences::HasKey(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!store.EnsureOpen()) return false;
    const Row* row = store.RowOf(key);
    return row != nullptr && row->present;
}

std::optional<std::string> Preferences::ValueText(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!store.EnsureOpen()) return std::nullopt;
    const Row* row = store.RowOf(key);
    if (row == nullptr || !row->present) return std::nullopt;
    if (row->kind == "float") {
        char text[32];
        std::snprintf(text, sizeof text, "%.7g", row->real);
        return std::string(text);
    }
    return row->text;
}

void Preferences::DeleteKey(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!store.EnsureOpen()) return;
    store.Forget(key);
    StatementUse use(store.remove);
    sqlite3_bind_text(store.remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    store.Run(store.remove, "delete " + Quoted(key));
}

void Preferences::DeleteAll() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!store.EnsureOpen()) return;
    store.rows.clear();
    StatementUse use(store.clear);
    store.Run(store.clear, "delete every preference");
}

void Preferences::Save() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (store.db == nullptr || store.file == kInMemory || !store.writeAheadLog) return;
    // With synchronous=NORMAL a commit reaches the operating system at once (so a killed process keeps
    // it) but the log is not synced. One sync of the log makes every commit so far survive a power loss:
    // its frames are the database's record of them until a checkpoint, which SQLite runs itself as the
    // log grows (syncing both files), moves them into the database file. A checkpoint here would cost
    // two more syncs and a rewrite of the pages for every save.
    sqlite3_file* log = nullptr;
    int result = sqlite3_file_control(store.db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log);
    if (result == SQLITE_OK && (log == nullptr || log->pMethods == nullptr)) return;  // nothing written yet
    // Saved files written together after the last write synced the whole file system, log and all.
    if (store.device && store.writtenAtSync && Files::SyncedSince(*store.device, *store.writtenAtSync))
        return;
    if (result == SQLITE_OK) result = log->pMethods->xSync(log, SQLITE_SYNC_NORMAL);
    if (result != SQLITE_OK) {
        Log::Error("Preferences: cannot make " + store.file + " durable: " + sqlite3_errstr(result) +
                   "; the values are stored but may not survive a power loss");
    }
}

}  // namespace engine
