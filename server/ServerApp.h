#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>

#include "server/AccountApi.h"
#include "server/AccountStore.h"
#include "server/CoinPacks.h"
#include "server/Database.h"
#include "server/DeploymentKeys.h"
#include "server/EnvelopeCodec.h"
#include "server/FileShelf.h"
#include "server/PaymentPage.h"
#include "server/RewardApi.h"
#include "server/RewardStore.h"
#include "server/SecureCodeOutbox.h"
#include "server/ServerClock.h"
#include "server/ServerOptions.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace server {

class GuardedHttpServer;

// volkaran-server: the account endpoints, the reward service, the payment page and the studio's files on one
// HTTP server bound to 127.0.0.1.
class ServerApp {
  public:
    // Loads keys, catalogue and database; answers nothing and sets `error` when something is missing.
    static std::unique_ptr<ServerApp> Create(ServerOptions options, std::string& error);
    ~ServerApp();
    ServerApp(const ServerApp&) = delete;
    ServerApp& operator=(const ServerApp&) = delete;

    // Binds 127.0.0.1 on the configured port (0 = a free one); answers the port, or -1.
    int Bind();
    int Port() const { return port_; }
    // Serves until RequestStop(); Bind() first.
    bool Run();
    // Bind() and serve on a background thread, for running inside another program (tests).
    bool Start();
    // Makes Run() return; safe from any thread, also before the serving loop has begun.
    void RequestStop();
    // RequestStop() and wait for the background thread of Start().
    void Stop();

    // The answer of the API endpoint at `path` to a posted body with its seal headers (the HTTP route's work,
    // without the socket); nothing for a path that is no API endpoint.
    std::optional<nlohmann::json> HandleApi(const std::string& path, std::string_view body,
                                            const EnvelopeCodec::SealHeaders& headers);

    ServerClock& Clock() { return clock_; }
    const ServerOptions& Options() const { return options_; }

  private:
    ServerApp(ServerOptions options, DeploymentKeys keys, CoinPacks packs, std::unique_ptr<Database> db);
    void AddRoutes();
    using ApiHandler = std::function<nlohmann::json(const nlohmann::json&)>;
    void AddApi(const std::string& path, ApiHandler handler);
    // Applies --delay-ms and --fail-rate; true when this answer is to fail.
    bool DelayAndDrawFailure();
    void Answer(httplib::Response& res, const nlohmann::json& answer) const;

    ServerOptions options_;
    std::map<std::string, ApiHandler> apis_;
    DeploymentKeys keys_;
    CoinPacks packs_;
    ServerClock clock_;
    std::unique_ptr<Database> db_;
    AccountStore accounts_;
    RewardStore rewards_;
    SecureCodeOutbox outbox_;
    EnvelopeCodec codec_;
    AccountApi accountApi_;
    RewardApi rewardApi_;
    PaymentPage paymentPage_;
    FileShelf files_;

    std::unique_ptr<GuardedHttpServer> http_;
    int port_ = -1;
    std::thread thread_;
    std::atomic<bool> stopRequested_{false};
    std::atomic<bool> serving_{false};
    std::atomic<bool> finished_{false};
    std::mutex failMutex_;
    std::mt19937_64 failRandom_;
};

}  // namespace server
