/*
 * Turns a list of argument words into one LoadOptions value, or into a text to print. Parse starts
 * from the defaults in the struct, reads flag and value in pairs and checks each value before it
 * goes on to the next pair. The first wrong word ends the parse, so a caller gets a complete set
 * of options or none. HelpText answers --help and is added to the error messages, except the one
 * for a bad value.
 */
#include "LoadOptions.h"

#include "engine/core/NumberText.h"

namespace load {
namespace {

// Names must match exactly, so "Full" is refused. On false `mode` keeps what it had.
bool ParseMode(const std::string& value, LoadOptions::Mode& mode) {
    if (value == "full") {
        mode = LoadOptions::Mode::kFull;
    } else if (value == "play") {
        mode = LoadOptions::Mode::kPlay;
    } else if (value == "claims") {
        mode = LoadOptions::Mode::kClaims;
    } else {
        return false;
    }
    return true;
}

}  // namespace

// The flags and defaults in this text are typed by hand: a change to Parse or to the initialisers
// in the struct has to be repeated here.
std::string LoadOptions::HelpText() {
    return "usage: volkaran-load --target URL [options]\n"
           "Plays many players at once against the account, reward and payment service: register, log in,\n"
           "report coins (plain and sealed envelopes), buy a pack on the payment page, list and claim "
           "rewards\n"
           "from two installations of each player. Ends with one \"load: ...\" line; exits 1 unless every\n"
           "acknowledged coin is stored, every paid order is credited, and none is credited twice.\n"
           "  --target URL        the service (or the load balancer in front of it)\n"
           "  --players N         accounts (default 100)\n"
           "  --concurrency N     players at once (default 50)\n"
           "  --duration S        seconds of play (default 20)\n"
           "  --requests N        stop after N requests instead\n"
           "  --seed N            seed of the players' choices and e-mail addresses (default 1)\n"
           "  --timeout S         time-out of one request (default 15)\n"
           "  --settle S          time the final claims may take (default 60)\n"
           "  --rate R            send at most R requests a second (default: as fast as answered)\n"
           "  --mode M            full: everything is timed, registration and login included (default);\n"
           "                      play: every player registers and logs in first, the rest is timed;\n"
           "                      claims: every player registers, logs in and buys --orders packs first,\n"
           "                      then the timed part only claims them, one order per claim\n"
           "  --orders N          packs each player buys before a claims-only run (default 20)\n"
           "The figures (requests, req/s, p50, p99) cover the timed part only; errors and the\n"
           "invariants cover the whole run.\n";
}

// Look at the result before `isError`: it is also true after a successful parse, and `message` is
// then left untouched. It turns false only for a request for help.
std::optional<LoadOptions> LoadOptions::Parse(const std::vector<std::string>& args, std::string& message,
                                              bool& isError) {
    LoadOptions options;
    isError = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Tested before the check for a value, because help takes none and may be the last word.
        if (flag == "--help" || flag == "-h") {
            message = HelpText();
            isError = false;
            return std::nullopt;
        }
        // Every other flag needs a word after it. A lone "--players" at the end stops here, and so
        // does an unknown last word, hence the wording of the message.
        if (i + 1 >= args.size()) {
            message = "volkaran-load: unknown option or missing value: " + flag + "\n" + HelpText();
            return std::nullopt;
        }
        // Steps over the value, so the loop's own increment lands on the next flag: with
        // "--players 5 --seed 7" the flags are read at 0 and 2.
        const std::string& value = args[++i];
        using engine::NumberText;
        bool ok = true;
        if (flag == "--target") {
            // Request paths begin with a slash and are appended to the target, so trailing ones
            // are dropped. A target of only slashes ends up empty and is refused.
            options.target = value;
            while (!options.target.empty() && options.target.back() == '/') options.target.pop_back();
            ok = !options.target.empty();
        } else if (flag == "--players") {
            ok = NumberText::Parse(value, options.players) && options.players >= 1;
        } else if (flag == "--concurrency") {
            ok = NumberText::Parse(value, options.concurrency) && options.concurrency >= 1;
        } else if (flag == "--duration") {
            ok = NumberText::Parse(value, options.durationSeconds) && options.durationSeconds > 0;
        } else if (flag == "--requests") {
            // 0 is the field's mark for "no limit set", so it cannot be given as a value.
            ok = NumberText::Parse(value, options.requests) && options.requests >= 1;
        } else if (flag == "--seed") {
            ok = NumberText::Parse(value, options.seed);
        } else if (flag == "--timeout") {
            ok = NumberText::Parse(value, options.timeoutSeconds) && options.timeoutSeconds > 0;
        } else if (flag == "--rate") {
            // 0 is allowed here and means no limit on the rate.
            ok = NumberText::Parse(value, options.rate) && options.rate >= 0;
        } else if (flag == "--mode") {
            ok = ParseMode(value, options.mode);
        } else if (flag == "--orders") {
            ok = NumberText::Parse(value, options.orders) && options.orders >= 1;
        } else if (flag == "--settle") {
            ok = NumberText::Parse(value, options.settleSeconds) && options.settleSeconds >= 0;
        } else {
            message = "volkaran-load: unknown option " + flag + "\n" + HelpText();
            return std::nullopt;
        }
        // Reached both by text that is no number and by numbers out of range, such as "--players
        // 0".
        if (!ok) {
            message = "volkaran-load: bad value \"" + value + "\" for " + flag + "\n";
            return std::nullopt;
        }
    }
    // The target has no default. Checked after the loop because flags come in any order.
    if (options.target.empty()) {
        message = "volkaran-load: --target is required\n" + HelpText();
        return std::nullopt;
    }
    return options;
}

}  // namespace load
