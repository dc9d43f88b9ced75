/*
 * Assembles the service from its options, maps HTTP routes to the account, reward, payment and
 * file handlers, and controls the listening loop. Create loads and checks everything, then adds
 * the routes, so a caller gets either a complete app or an error text. API requests pass through a
 * simulated delay or failure, then HandleApi decodes the envelope and calls the handler registered
 * for the path. Bind must come before Run; Start does both, with Run on its own thread. The flags
 * serving_, stopRequested_ and finished_ let another thread stop the loop at any point of its
 * start.
 */
#include "server/ServerApp.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>

#include "engine/core/Log.h"
#include "server/GuardedHttpServer.h"
#include "server/PostgresConnection.h"
#include "server/SchemaMigrations.h"

namespace server {

using nlohmann::json;

namespace {

constexpr std::size_t kMaxRequestBytes = 1024 * 1024;

// The values are passed by position, so their order must match the fields of
// AccountStore::Settings.
AccountStore::Settings AccountSettings(const ServerOptions& options) {
    return AccountStore::Settings{options.passwordIterations, options.secureCodeLifetimeSeconds,
                                  options.secureCodeResendSeconds, options.secureCodeMaxAttempts,
                                  options.tokenLifetimeSeconds};
}

}  // namespace

// Returns nullptr with error set at the first step that fails. Keys, packs and the files folder
// are checked before the database is opened, so a mistake there leaves the tables alone.
std::unique_ptr<ServerApp> ServerApp::Create(ServerOptions options, std::string& error) {
    options.ResolveDefaults();
    auto keys = DeploymentKeys::Load(options.config, options.keys, error);
    if (!keys) return nullptr;
    auto packs = CoinPacks::Load(options.packs, error);
    if (!packs) return nullptr;
    std::error_code ec;
    // The error_code overload does not throw; a folder that cannot be examined counts as missing.
    if (!std::filesystem::is_directory(options.files, ec)) {
        error = "the files folder \"" + options.files + "\" does not exist";
        return nullptr;
    }
    auto db = Database::Open(options.db, options.dbConnections);
    if (!db) {
        // A database URL may contain a password, so the redacted form goes into the message.
        error = "cannot open the database " + PostgresConnection::Redacted(options.db);
        return nullptr;
    }
    if (!SchemaMigrations::Apply(*db)) {
        error = "cannot bring the tables of " + db->Describe() + " up to date";
        return nullptr;
    }
    std::unique_ptr<ServerApp> app(
        new ServerApp(std::move(options), std::move(*keys), std::move(*packs), std::move(db)));
    // The route handlers capture this, so they are added once the app sits at its final heap
    // address.
    app->AddRoutes();
    return app;
}

// Members are initialised in the order of their declaration, not of this list, so options_, keys_,
// db_ and clock_ must be declared ahead of the members built from them. RewardStore and RewardApi
// keep references to what they are given. The outbox gets the database only on PostgreSQL;
// otherwise it writes to its file.
ServerApp::ServerApp(ServerOptions options, DeploymentKeys keys, CoinPacks packs,
                     std::unique_ptr<Database> db)
    : options_(std::move(options)),
      keys_(std::move(keys)),
      packs_(std::move(packs)),
      db_(std::move(db)),
      accounts_(*db_, clock_, AccountSettings(options_)),
      rewards_(*db_, clock_, options_.checkoutLifetimeSeconds),
      outbox_(options_.outbox, db_->dialect() == Database::Dialect::kPostgres ? db_.get() : nullptr),
      codec_(keys_),
      accountApi_(accounts_, rewards_, outbox_, clock_),
      rewardApi_(accounts_, rewards_, codec_, clock_),
      paymentPage_(accounts_, rewards_, packs_),
      files_(options_.files),
      http_(std::make_unique<GuardedHttpServer>(options_.http)),
      failRandom_(options_.seed) {}

// A std::thread destroyed while still joinable ends the process, and the loop uses the members, so
// it is stopped and joined first.
ServerApp::~ServerApp() {
    Stop();
}

// The sleep comes before the lock, so delayed requests wait side by side. The mutex guards only
// the shared random generator. A failRate of 0.25 fails about one request in four, and zero or
// less skips the draw.
bool ServerApp::DelayAndDrawFailure() {
    if (options_.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(options_.delayMs));
    if (options_.failRate <= 0.0) return false;
    std::lock_guard lock(failMutex_);
    return std::uniform_real_distribution<double>(0.0, 1.0)(failRandom_) < options_.failRate;
}

// Invalid UTF-8 is replaced in the output; the default handler of dump() would throw instead.
void ServerApp::Answer(httplib::Response& res, const json& answer) const {
    res.set_content(answer.dump(-1, ' ', false, json::error_handler_t::replace),
                    "application/json; charset=utf-8");
}

void ServerApp::AddApi(const std::string& path, ApiHandler handler) {
    apis_[path] = std::move(handler);
    // The path is captured by value because the handler lives on after this call returns.
    http_->Post(path, [this, path](const httplib::Request& req, httplib::Response& res) {
        if (DelayAndDrawFailure()) {
            res.status = 500;
            res.set_content("simulated failure\n", "text/plain");
            return;
        }
        EnvelopeCodec::SealHeaders headers{
            req.get_header_value("s-encode-v1"), req.get_header_value("s-encode-rsa"),
            req.get_header_value("s-encode-sign"), req.get_header_value("s-encode-timestamp")};
        // HandleApi gives nullopt only for a path not in apis_, and this one was entered before
        // its route, so there is a value to dereference.
        Answer(res, *HandleApi(path, req.body, headers));
    });
}

// Works without an HTTP request: nullopt means an unknown path, while an envelope that cannot be
// decoded still gets a regular answer, with the decoder's code and message and null data.
std::optional<json> ServerApp::HandleApi(const std::string& path, std::string_view body,
                                         const EnvelopeCodec::SealHeaders& headers) {
    auto api = apis_.find(path);
    if (api == apis_.end()) return std::nullopt;
    auto decoded = codec_.Decode(body, headers);
    if (!decoded.payload) {
        engine::Log::Warning(path + ": refused: " + decoded.message);
        return EnvelopeCodec::Answer(decoded.code, decoded.message, nullptr, clock_.NowMs());
    }
    return api->second(*decoded.payload);
}

void ServerApp::AddRoutes() {
    const std::string sys = "/hpay/sys/";
    const std::string coins = "/ss-apis/acct/v1.0/extra_user/";
    const std::string reward = "/hpay/reward/";
    AddApi(sys + "register", [this](const json& p) { return accountApi_.Register(p); });
    AddApi(sys + "login", [this](const json& p) { return accountApi_.Login(p); });
    AddApi(sys + "logout", [this](const json& p) { return accountApi_.Logout(p); });
    AddApi(sys + "token/refresh", [this](const json& p) { return accountApi_.RefreshToken(p); });
    AddApi(sys + "password/reset", [this](const json& p) { return accountApi_.ResetPassword(p); });
    AddApi(sys + "password/find", [this](const json& p) { return accountApi_.FindPassword(p); });
    AddApi(sys + "vistorLogin", [this](const json& p) { return accountApi_.VisitorLogin(p); });
    AddApi(sys + "del", [this](const json& p) { return accountApi_.DeleteAccount(p); });
    AddApi(coins + "get_coin", [this](const json& p) { return accountApi_.GetCoin(p); });
    AddApi(coins + "add_coin", [this](const json& p) { return accountApi_.AddCoin(p); });
    AddApi(reward + "list", [this](const json& p) { return rewardApi_.List(p); });
    AddApi(reward + "claim", [this](const json& p) { return rewardApi_.Claim(p); });

    // The handlers below copy this local helper, as they outlive AddRoutes.
    auto html = [](httplib::Response& res, const PaymentPage::Html& page) {
        res.status = page.status;
        res.set_content(page.body, "text/html; charset=utf-8");
    };
    // The load balancer's check: answered only while this instance reaches its database.
    http_->Get("/health", [this](const httplib::Request&, httplib::Response& res) {
        // Skips the simulated delay and failure, so those settings do not affect the health check.
        const bool up = db_->Reachable();
        res.status = up ? 200 : 503;
        res.set_content(up ? "ok\n" : "database unreachable\n", "text/plain");
    });
    http_->Get(PaymentPage::kPath, [this, html](const httplib::Request& req, httplib::Response& res) {
        if (DelayAndDrawFailure()) {
            res.status = 500;
            return;
        }
        html(res, paymentPage_.Show(req.params));
    });
    http_->Post(PaymentPage::kConfirmPath, [this, html](const httplib::Request& req, httplib::Response& res) {
        if (DelayAndDrawFailure()) {
            res.status = 500;
            return;
        }
        html(res, paymentPage_.Confirm(req.get_param_value("checkout")));
    });
    // Matches a single path segment, such as "/a.txt" but not "/a/b.txt". Routes are tried in the
    // order they were added, so this one has to come after "/health", which it would match as
    // well.
    http_->Get(R"(/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
        if (DelayAndDrawFailure()) {
            res.status = 500;
            return;
        }
        auto file = files_.Find(req.matches[1].str());
        if (!file) {
            res.status = 404;
            res.set_content("not found\n", "text/plain");
            return;
        }
        res.set_content(file->content, file->contentType.c_str());
    });

    // Requests are small JSON envelopes and forms; anything far larger is refused unread.
    http_->set_payload_max_length(kMaxRequestBytes);
    http_->set_exception_handler(
        [](const httplib::Request& req, httplib::Response& res, std::exception_ptr error) {
            std::string what = "unknown error";
            try {
                // Rethrowing is how the exception behind the pointer is reached. Anything not
                // derived from std::exception keeps the text "unknown error". The details go to
                // the log, and the client sees only a general message.
                if (error) std::rethrow_exception(error);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            engine::Log::Error(req.path + ": handler failed: " + what);
            res.status = 500;
            res.set_content("internal error\n", "text/plain");
        });
    http_->set_logger([](const httplib::Request& req, const httplib::Response& res) {
        // The load balancer asks every few seconds; only a failing check is worth a line.
        if (req.path == "/health" && res.status == 200) return;
        engine::Log::Info(req.method + " " + req.path + " -> " + std::to_string(res.status));
    });
}

// Listens on the loopback address only, so clients on other machines need something local in
// front. Port 0 lets the system choose a free port. The result is the port in use, or -1 on
// failure.
int ServerApp::Bind() {
    if (options_.port == 0) {
        port_ = http_->bind_to_any_port("127.0.0.1");
    } else {
        port_ = http_->bind_to_port("127.0.0.1", options_.port) ? options_.port : -1;
    }
    if (port_ >= 0) http_->WidenBacklog();
    if (port_ < 0) {
        engine::Log::Error("cannot listen on 127.0.0.1:" + std::to_string(options_.port) + " (in use?)");
        port_ = -1;
    }
    return port_;
}

bool ServerApp::Run() {
    // Set before stopRequested_ is read, while RequestStop sets stopRequested_ before it reads
    // serving_. Whichever thread comes second sees the other's flag, so a stop during the start is
    // not lost; keep both orders.
    serving_ = true;
    if (stopRequested_) {
        finished_ = true;
        return true;
    }
    bool ok = http_->listen_after_bind();
    // Set even when listening failed, because RequestStop waits for either a running loop or this
    // flag.
    finished_ = true;
    return ok;
}

// Binding on the caller's thread reports a port that cannot be used directly and has port_ settled
// before the loop starts.
bool ServerApp::Start() {
    if (Bind() < 0) return false;
    thread_ = std::thread([this] { Run(); });
    return true;
}

void ServerApp::RequestStop() {
    stopRequested_ = true;
    // Nothing is running yet. The request stays recorded, so a later Run() returns true at once
    // without listening.
    if (!serving_) return;
    // stop() only reaches a loop that is already running, so wait for it to begin (or to have ended).
    while (!http_->is_running() && !finished_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    http_->stop();
}

// May be called again, since a joined thread is no longer joinable. It must not be called from
// thread_ itself, which cannot join itself. A Run() on the caller's own thread is only asked to
// stop, not waited for.
void ServerApp::Stop() {
    RequestStop();
    if (thread_.joinable()) thread_.join();
}

}  // namespace server
