#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace load {

// The command line of volkaran-load.
struct LoadOptions {
    // What the timed part of the run plays.
    enum class Mode {
        kFull,    // registration, login and the whole mix, all timed
        kPlay,    // every player registers and logs in first; the mix after that is timed
        kClaims,  // every player registers, logs in and buys `orders` packs first; then only claims, timed
    };
    std::string target;    // the service's base address, e.g. http://127.0.0.1:PORT
    int players = 100;     // distinct accounts
    int concurrency = 50;  // players playing at once (each has one request out, two while claiming)
    double durationSeconds = 20;
    std::int64_t requests = 0;  // when set, stop after this many requests instead of after the duration
    std::uint64_t seed = 1;
    double timeoutSeconds = 15;  // of each request, as the game's client
    double settleSeconds = 60;   // how long the final claims may take to collect every paid order
    double rate = 0;             // requests per second at most (an open load); 0: as fast as answered
    Mode mode = Mode::kFull;
    int orders = 20;  // packs each player buys before a claims-only run

    bool WarmsUp() const { return mode != Mode::kFull; }

    // Options, or nothing with `message` (help or error) set.
    static std::optional<LoadOptions> Parse(const std::vector<std::string>& args, std::string& message,
                                            bool& isError);
    static std::string HelpText();
};

}  // namespace load
