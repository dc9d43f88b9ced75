#include "server/Database.h"

#include <chrono>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "server/PostgresConnection.h"
#include "server/SqliteConnection.h"

namespace server {
namespace {

constexpr int kMaxAttempts = 12;

// A short random pause before running a conflicted transaction again, growing with each attempt, so two
// instances that collided do not collide again in step.
void BackOff(int attempt) {
    thread_local std::minstd_rand random(std::random_device{}());
    int ceilingMs = std::min(2 << attempt, 200);
    std::this_thread::sleep_for(std::chrono::milliseconds(1 + random() % ceilingMs));
}

}  // namespace

bool Database::IsPostgresUrl(std::string_view where) {
    return where.starts_with("postgresql://") || where.starts_with("postgres://");
}

std::unique_ptr<Database> Database::Open(const std::string& where, int connections) {
    std::vector<std::unique_ptr<SqlConnection>> pool;
    if (!IsPostgresUrl(where)) {
        auto connection = SqliteConnection::Open(where);
        if (!connection) return nullptr;
        pool.push_back(std::move(connection));
        return std::unique_ptr<Database>(new Database(Dialect::kSqlite, where, std::move(pool)));
    }
    for (int i = 0; i < std::max(connections, 1); ++i) {
        auto connection = std::make_unique<PostgresConnection>(where);
        // The first must connect, so a wrong address fails at start; the others connect when first used.
        if (i == 0 && !connection->Usable()) return nullptr;
        pool.push_back(std::move(connection));
    }
    return std::unique_ptr<Database>(
        new Database(Dialect::kPostgres, PostgresConnection::Redacted(where), std::move(pool)));
}

Database::Database(Dialect dialect, std::string described, std::vector<std::unique_ptr<SqlConnection>> pool)
    : dialect_(dialect), described_(std::move(described)), idle_(std::move(pool)) {}

Database::Lease::~Lease() {
    if (connection_) db_->GiveBack(std::move(connection_));
}

Database::Lease Database::Borrow() {
    std::unique_lock lock(mutex_);
    returned_.wait(lock, [this] { return !idle_.empty(); });
    auto connection = std::move(idle_.back());
    idle_.pop_back();
    return Lease(*this, std::move(connection));
}

void Database::GiveBack(std::unique_ptr<SqlConnection> connection) {
    connection->TakeError();
    {
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(connection));
    }
    returned_.notify_one();
}

bool Database::Exec(std::string_view sql) {
    return Borrow()->Exec(sql);
}

bool Database::Reachable() {
    auto connection = Borrow();
    return connection->Usable() && connection->Prepare("SELECT 1")->Run();
}

Database::Outcome Database::Transact(const std::function<Step(SqlConnection&)>& body) {
    auto connection = Borrow();
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        if (attempt > 0) BackOff(attempt);
        connection->TakeError();
        if (!connection->Usable() || !connection->Begin()) {
            if (connection->TakeError() == SqlError::kConnectionLost && attempt < 2) continue;
            return Outcome::kFailed;
        }
        Step step = body(*connection);
        SqlError error = connection->TakeError();
        if (error == SqlError::kRetryable || error == SqlError::kConnectionLost) step = Step::kRetry;
        if (step != Step::kCommit) {
            connection->Exec("ROLLBACK");
            connection->TakeError();
            if (step == Step::kRollback) return Outcome::kRolledBack;
            continue;
        }
        if (connection->Exec("COMMIT")) return Outcome::kCommitted;
        error = connection->TakeError();
        // A connection lost during the commit leaves it unknown whether it was stored: not run again.
        if (error != SqlError::kRetryable) {
            if (error != SqlError::kConnectionLost) connection->Exec("ROLLBACK");
            return Outcome::kFailed;
        }
        connection->Exec("ROLLBACK");
    }
    engine::Log::Error("database: a transaction still conflicted after " + std::to_string(kMaxAttempts) +
                       " attempts");
    return Outcome::kFailed;
}

}  // namespace server
