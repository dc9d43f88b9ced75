/*
 * Turns the command line into a ServerOptions value and supplies the usage text and the default
 * paths around it. Parse() walks the arguments as flag and value pairs, checks each value as it is
 * stored, and answers either complete options or a message with HelpText() in it. Paths that were
 * not given stay empty through parsing. ResolveDefaults() is a separate later step that fills them
 * from the shipped data folders and derives the outbox file from the database path, so it has to
 * run after Parse().
 */
#include "server/ServerOptions.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "engine/core/NumberText.h"
#include "engine/platform/ShippedData.h"
#include "server/Database.h"

namespace server {
namespace {

namespace fs = std::filesystem;

// T comes from the field being filled, for example int for the port, std::uint64_t for the seed
// and double for the failure rate. Ranges are not checked here; Parse() does that after the number
// was read.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    return engine::NumberText::Parse(text, out);
}

// The shipped file or folder `relative` inside the shipped data folder `folder` ("server-data", "content").
std::string ShippedPath(const std::string& folder, const std::string& relative) {
    // When no data folder is found, the bare folder name serves as a path relative to the working
    // directory: "server-data" with "packs.json" then gives "server-data/packs.json".
    std::optional<std::string> root = engine::ShippedData::Find(folder);
    return (fs::path(root ? *root : folder) / relative).string();
}

}  // namespace

// Parse() answers this text for --help and appends it to each error. A flag added to Parse() needs
// its line here as well.
std::string ServerOptions::HelpText() {
    // Worker, connection and timeout defaults are read from a default-constructed object, so they
    // follow the header. The port, the database name and the seed are literals in the text and
    // must be edited together with their fields.
    const ServerOptions defaults;
    return "usage: volkaran-server [options]\n"
           "Local account server, reward service, payment page and studio files for the test deployment.\n"
           "Listens on 127.0.0.1 only and prints \"listening on 127.0.0.1:PORT\" once ready.\n"
           "  --port N        port to listen on (default 18480; 0 picks a free one)\n"
           "  --db FILE|URL   SQLite file of accounts and orders (default volkaran-server.sqlite), or a\n"
           "                  postgresql:// address of the database that several instances share\n"
           "  --files DIR     folder of the served text files (default server/files)\n"
           "  --config FILE   deployment settings with the \"account\" keys (default "
           "content/config/deployment.json)\n"
           "  --keys DIR      folder holding account-rsa-private.pem (default server/keys)\n"
           "  --packs FILE    coin-pack catalogue of the payment page (default server/packs.json)\n"
           "  --outbox FILE   file that receives secure codes (default beside the db; on PostgreSQL the\n"
           "                  database's outbox table, printed by `volkaran-server outbox --db URL`)\n"
           "  --delay-ms N    delay every answer by N milliseconds\n"
           "  --fail-rate R   fraction 0..1 of answers that fail with HTTP 500\n"
           "  --seed N        seed of the failure draw, for reproducible runs (default 1)\n"
           "  --workers N     requests served at once (default " +
           std::to_string(defaults.http.workers) +
           ")\n"
           "  --max-connections-per-address N  connections one client address may hold (default " +
           std::to_string(defaults.http.connectionsPerAddress) +
           ")\n"
           "  --request-timeout S  seconds a client has to send a whole request (default " +
           std::to_string(defaults.http.requestSeconds) +
           ")\n"
           "  --db-connections N   PostgreSQL connections of this instance (default " +
           std::to_string(defaults.dbConnections) +
           ")\n"
           "  --help          show this text\n"
           "usage: volkaran-server outbox --db FILE|URL\n"
           "  prints the secure codes of the database's outbox table, oldest first, one JSON line each\n";
}

// Flags are applied from left to right into one object, so a repeated flag keeps its last value:
// "--port 1 --port 2" ends with port 2. The first problem ends parsing and discards what was
// collected.
ParsedOptions ServerOptions::Parse(const std::vector<std::string>& args) {
    ServerOptions options;
    // Empty options with isError set make main() print to stderr and exit with 2.
    auto error = [](std::string text) {
        return ParsedOptions{std::nullopt, std::move(text) + "\n" + HelpText(), true};
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Help counts only when the loop reaches it in a flag position: an earlier bad flag is
        // reported first, and in "--db --help" it is the database name. As isError is false,
        // main() prints to stdout and exits with 0.
        if (flag == "--help" || flag == "-h") return ParsedOptions{std::nullopt, HelpText(), false};
        // A flag must be both in this list and in the chain below. Listed without a branch, it
        // would be accepted and its value silently dropped, because ok starts out true.
        static const std::vector<std::string> kValueFlags = {"--port",
                                                             "--db",
                                                             "--files",
                                                             "--config",
                                                             "--keys",
                                                             "--packs",
                                                             "--outbox",
                                                             "--delay-ms",
                                                             "--fail-rate",
                                                             "--seed",
                                                             "--workers",
                                                             "--max-connections-per-address",
                                                             "--request-timeout",
                                                             "--db-connections"};
        // The whole argument is compared, so "--port=80" is an unknown option; the value has to be
        // the next argument.
        if (std::find(kValueFlags.begin(), kValueFlags.end(), flag) == kValueFlags.end()) {
            return error("volkaran-server: unknown option " + flag);
        }
        if (i + 1 >= args.size()) return error("volkaran-server: " + flag + " needs a value");
        // Advancing i here keeps the loop from reading the value as a flag. The value is taken as
        // it stands, even when it begins with dashes.
        const std::string& value = args[++i];
        bool ok = true;
        if (flag == "--port") {
            // The number is stored before its range is tested, so 65536 may reach the field, but
            // the failed check then discards the whole object. Zero is valid and asks for a free
            // port.
            ok = ParseNumber(value, options.port) && options.port >= 0 && options.port <= 65535;
        } else if (flag == "--db") {
            options.db = value;
        } else if (flag == "--files") {
            options.files = value;
        } else if (flag == "--config") {
            options.config = value;
        } else if (flag == "--keys") {
            options.keys = value;
        } else if (flag == "--packs") {
            options.packs = value;
        } else if (flag == "--outbox") {
            options.outbox = value;
        } else if (flag == "--delay-ms") {
            // The upper bound of 600000 ms is ten minutes.
            ok = ParseNumber(value, options.delayMs) && options.delayMs >= 0 && options.delayMs <= 600000;
        } else if (flag == "--fail-rate") {
            // Both ends are allowed. A NaN fails both comparisons and is therefore refused too.
            ok = ParseNumber(value, options.failRate) && options.failRate >= 0.0 && options.failRate <= 1.0;
        } else if (flag == "--seed") {
            ok = ParseNumber(value, options.seed);
        } else if (flag == "--workers") {
            ok = ParseNumber(value, options.http.workers) && options.http.workers >= 1 &&
                 options.http.workers <= 4096;
        } else if (flag == "--max-connections-per-address") {
            ok = ParseNumber(value, options.http.connectionsPerAddress) &&
                 options.http.connectionsPerAddress >= 1;
        } else if (flag == "--request-timeout") {
            ok = ParseNumber(value, options.http.requestSeconds) && options.http.requestSeconds >= 1 &&
                 options.http.requestSeconds <= 3600;
        } else if (flag == "--db-connections") {
            ok = ParseNumber(value, options.dbConnections) && options.dbConnections >= 1 &&
                 options.dbConnections <= 1000;
        }
        // The string flags leave ok true, so the empty test is what refuses an empty path. Without
        // it, an empty --files value would look like a flag that was not given and be replaced by
        // the default.
        if (!ok || value.empty()) return error("volkaran-server: bad value \"" + value + "\" for " + flag);
    }
    return ParsedOptions{options, "", false};
}

// Only empty fields are filled, so paths from the command line win and a second call changes
// nothing.
void ServerOptions::ResolveDefaults() {
    if (files.empty()) files = ShippedPath("server-data", "files");
    if (config.empty()) config = ShippedPath("content", "config/deployment.json");
    if (keys.empty()) keys = ShippedPath("server-data", "keys");
    if (packs.empty()) packs = ShippedPath("server-data", "packs.json");
    // On PostgreSQL the outbox stays empty unless it was given, since the codes go to a table
    // there. For a file, "data/shop.sqlite" gives "data/shop-outbox.txt".
    if (outbox.empty() && !Database::IsPostgresUrl(db)) {
        fs::path dbPath(db);
        outbox = (dbPath.parent_path() / (dbPath.stem().string() + "-outbox.txt")).string();
    }
}

}  // namespace server
