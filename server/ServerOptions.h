#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Crypto.h"
#include "server/ConnectionLimits.h"

namespace server {

struct ParsedOptions;

// Everything that configures one run of volkaran-server: the command line, plus tuning values that tests set
// directly (expiry, rate limits, password work factor).
class ServerOptions {
  public:
    static constexpr int kTestPort = 18480;

    int port = kTestPort;                       // 0 picks a free port
    std::string db = "volkaran-server.sqlite";  // a SQLite file or a postgresql:// address
    std::string files;                          // served text files; empty = the shipped server/files
    std::string config;  // deployment settings; empty = the repo's content/config/deployment.json
    std::string keys;    // folder of the RSA private key; empty = the shipped server/keys
    std::string packs;   // coin-pack catalogue; empty = the shipped server/packs.json
    std::string outbox;  // where secure codes are written; empty = beside the db
    int delayMs = 0;
    double failRate = 0.0;
    std::uint64_t seed = 1;
    // How slow clients are bounded (see GuardedHttpServer) and how many database connections one instance
    // holds on PostgreSQL.
    ConnectionLimits http;
    int dbConnections = 8;

    int passwordIterations = engine::Crypto::kPasswordIterations;
    std::int64_t secureCodeLifetimeSeconds = 600;
    std::int64_t secureCodeResendSeconds = 60;
    int secureCodeMaxAttempts = 5;
    std::int64_t tokenLifetimeSeconds = 7 * 24 * 3600;
    std::int64_t checkoutLifetimeSeconds = 3600;

    static ParsedOptions Parse(const std::vector<std::string>& args);
    static std::string HelpText();

    // Fills the empty paths with their defaults, looked up beside the sources first, then beside the program.
    void ResolveDefaults();
};

// Outcome of reading the command line: options, or a message (help text or error) to print.
struct ParsedOptions {
    std::optional<ServerOptions> options;
    std::string message;
    bool isError = false;
};

}  // namespace server
