/*
 * Turns the command line into an Options value or an error text, and prints nothing itself. Parse
 * reads the arguments once to learn whether a script is named; if that script carries options of
 * its own, it merges them with the command line and reads the merged list from the start.
 * ParseOnly does the reading in one pass, with the number helpers checking the values and the
 * registered command modes claiming flags it has no branch for. ModeArgs then hands the command
 * modes their share of the result.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/input/ScriptRunner.h"
#include "engine/platform/CommandModes.h"
#include "engine/platform/Files.h"

namespace app {
namespace {
// The longest run a command line may ask for: one week of engine time, or its frames at 60 per second.
constexpr double kMaxSeconds = 7 * 24 * 3600.0;
// 604800 seconds at 60 frames each make 36288000, which still fits the int that App::RunBench
// casts a frame count to.
constexpr long kMaxFrames = static_cast<long>(kMaxSeconds) * 60;
// RunBench casts these counts to int too, so a raised limit has to stay within int.
constexpr long kMaxBenchItems = 100000;
constexpr int kMaxWindowSide = 16384;

// The whole text as one plain decimal number (no sign for unsigned types, no spaces, no hexadecimal); a
// floating-point value must be finite.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars ignores the locale, so "1.5" reads the same whatever decimal sign the system
        // uses. It also accepts "inf" and "nan", which is why the result is tested with isfinite.
        auto [ptr, ec] =
            std::from_chars(text.data(), end, out, std::chars_format::fixed | std::chars_format::scientific);
        return ec == std::errc() && ptr == end && std::isfinite(out);
    } else {
        auto [ptr, ec] = std::from_chars(text.data(), end, out);
        // The test of ptr turns down a number with something after it: for "12x" the conversion
        // succeeds but stops at the x. Empty text fails through ec.
        return ec == std::errc() && ptr == end;
    }
}
// Splits at the first x, so "1280x720" gives 1280 and 720, while "800x600x2" fails because "600x2"
// is not a whole number. w may already be written when h fails; the caller then drops the whole
// Options.
bool ParseWindow(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    // The npos test has to come first: npos + 1 wraps to 0, and the second substr would take the
    // whole text as the height.
    return x != std::string::npos && ParseNumber(text.substr(0, x), w) &&
           ParseNumber(text.substr(x + 1), h) && w > 0 && h > 0 && w <= kMaxWindowSide && h <= kMaxWindowSide;
}
}  // namespace

// The text is a literal, so the pointer stays valid for the whole run. Limits and defaults are
// typed in by hand here and have to be changed together with the constants and fields they
// describe.
const char* Options::Usage() {
    return "usage: volkaran [options]\n"
           "  --help                 this text\n"
           "  --headless             no window and no audio device; the clock steps 1/60 s per frame\n"
           "  --frames N             stop after N frames\n"
           "  --seconds S            stop after S engine seconds\n"
           "  --data-dir DIR         where saves and preferences live (default $XDG_DATA_HOME/volkaran)\n"
           "  --seed N               seed of the random source\n"
           "  --scene NAME           the first scene\n"
           "  --platform P           desktop, android or iphone\n"
           "  --config FILE          deployment settings instead of content/config/deployment.json\n"
           "  --offline              the device reports no network\n"
           "  --no-ads               the advert network has no adverts (every load fails)\n"
           "  --log                  write debug lines\n"
           "  --check-content        load every content file and list every error\n"
           "  --content DIR          the content folder\n"
           "  --window WxH           window size (default 1280x720)\n"
           "  --screenshot FILE.png  write the last frame as a PNG\n"
           "  --script FILE          play a file of timed actions (at SECONDS "
           "tap|key|type|drag|screenshot|expect ...;\n"
           "                         tap X Y counts pixels from the window's bottom-left corner)\n"
           "                         and exit 1 when an expectation fails\n"
           "  --bench NAME           run a benchmark mode: frame (in the window), startup, battle "
           "(headless)\n"
           "  --sprites N, --texts N what --bench frame adds to the scene (default 500 and 50, at most "
           "100000)\n"
           "  --assets DIR           load a folder of content files as an asset group (repeatable)\n"
           "  --bridge host          talk to a Java host SDK (needs --host-classpath)\n"
           "  --host-classpath DIR   where the host SDK's Java classes are\n"
           "  --generate-levels      print generated level records (same --seed, same records) and end\n"
           "  --lang CODE            language of the texts: en, tr, ru, es, de, it, fr or pt\n"
           "battle and career tools:\n"
           "  --level N              the level the battle opens with (1 to 120)\n"
           "  --autoplay             the bot plays the battle (headless: prints its result and ends)\n"
           "  --simulate --levels A-B [--runs N] [--tower Player.json] [--plot F.svg]\n"
           "                         plays each level N times from a fresh save and prints a row per level\n"
           "  --campaign --levels A-B [--policy P[,P...]] [--plot F.svg]\n"
           "                         a whole career from a fresh save with a shop visit before each battle;\n"
           "                         P is best (default), cheapest, cheapest-restock, no-bonuses or casual\n"
           "  --levels A-B           the levels of --simulate and --campaign\n"
           "  --runs N               battles per level of --simulate (default 1)\n"
           "  --tower FILE           the tower --simulate plays with, a Player.json\n"
           "  --policy P[,P...]      how the --campaign bot shops and spends bonuses, one career per name\n"
           "  --plot FILE.svg        a chart of the --simulate or --campaign rows\n"
           "a script's line \"# args: ...\" adds those options unless the command line sets them\n"
           "keys in the window:\n"
           "  Escape (a phone's back key)  closes the open dialog or panel; in a battle pauses, and resumes\n"
           "                         when paused; in the start menu with nothing open asks before quitting\n"
           "  F11                    fullscreen on and off\n"
           "  Tab, Enter             next field and submit in a dialog\n"
           "  Ctrl+V, Ctrl+C, Ctrl+X paste into a text field, copy or cut its selection, or its whole\n"
           "                         text when nothing is selected (never a password's)\n"
           "  Ctrl+A, Shift+arrows, Shift+Home/End  select in a text field; arrows, Home, End move the "
           "caret\n";
}

std::optional<Options> Options::Parse(const std::vector<std::string>& args, std::string& error) {
    // The command line must be valid by itself before the script is opened. So "--bridge host"
    // given here needs its --host-classpath here too, even if the script's line has one.
    std::optional<Options> o = ParseOnly(args, error);
    if (!o || o->script.empty()) return o;
    auto text = engine::Files::ReadAll(o->script);
    if (!text) return o;  // the run reports the unreadable script
    std::vector<std::string> wanted = engine::ScriptRunner::ArgsOf(*text);
    if (wanted.empty()) return o;
    // The script's options go first, so that the command line's own come later and win; an option
    // the command line sets itself is left out with its value.
    std::vector<std::string> merged{args.empty() ? std::string("volkaran") : args[0]};
    // With "--seed 7 --headless" in the script and "--script a.txt --seed 9" on the command line,
    // --seed is found in args and skipped with its 7, and merged becomes volkaran --headless
    // --script a.txt --seed 9. A --script in the script's own line is dropped the same way, so
    // scripts do not chain.
    for (size_t i = 0; i < wanted.size(); ++i) {
        const bool flag = wanted[i].rfind("--", 0) == 0;
        // Whether a flag has a value is judged only by the next word not starting with "--", so
        // "-5" counts as a value.
        const bool hasValue = flag && i + 1 < wanted.size() && wanted[i + 1].rfind("--", 0) != 0;
        if (flag && std::find(args.begin() + 1, args.end(), wanted[i]) != args.end()) {
            if (hasValue) ++i;
            continue;
        }
        merged.push_back(wanted[i]);
        if (hasValue) merged.push_back(wanted[++i]);
    }
    // The program name is already the first element of merged, so the copy starts after it.
    merged.insert(merged.end(), args.begin() + (args.empty() ? 0 : 1), args.end());
    std::optional<Options> withScriptArgs = ParseOnly(merged, error);
    // The command line passed alone, so what fails now comes from the script's additions, and the
    // message names the script.
    if (!withScriptArgs) error = o->script + ": its \"# args:\" line: " + error;
    return withScriptArgs;
}

std::optional<Options> Options::ParseOnly(const std::vector<std::string>& args, std::string& error) {
    Options o;
    // Element 0 is the program name. An empty list runs no turn and gives the defaults.
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, so the loop does not read it as an option next. The reference a
        // still names the option afterwards, which the --sprites and --texts branch relies on.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--offline")
            o.offline = true;
        else if (a == "--no-ads")
            o.noAds = true;
        else if (a == "--log")
            o.log = true;
        else if (a == "--check-content")
            o.checkContent = true;
        else if (a == "--generate-levels")
            o.generateLevels = true;
        else if (a == "--frames") {
            long n = 0;
            // When the value is absent, value() has already set the error, and the conditional
            // keeps that text over the range message. This needs error to be empty on entry. Zero
            // is allowed: the game loop then ends before its first frame, while RunBench falls
            // back to 600.
            if (!value(v) || !ParseNumber(v, n) || n < 0 || n > kMaxFrames)
                return error = error.empty()
                                   ? "--frames needs a count from 0 to " + std::to_string(kMaxFrames)
                                   : error,
                       std::nullopt;
            o.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v) || !ParseNumber(v, s) || s < 0 || s > kMaxSeconds)
                return error = error.empty() ? "--seconds needs a number from 0 to 604800 (one week)" : error,
                       std::nullopt;
            // Since negative numbers are refused, RunGame can use -1 for "no limit".
            o.seconds = s;
        } else if (a == "--seed") {
            unsigned long long s = 0;
            if (!value(v) || !ParseNumber(v, s))
                return error = error.empty() ? "--seed needs a number" : error, std::nullopt;
            // Left unset, the seed is taken from the clock by the app.
            o.seed = s;
        } else if (a == "--window") {
            if (!value(v) || !ParseWindow(v, o.windowWidth, o.windowHeight))
                return error = error.empty() ? "--window needs WIDTHxHEIGHT" : error, std::nullopt;
        } else if (a == "--platform") {
            if (!value(o.platform)) return std::nullopt;
            // RunGame does not look at the result of ParsePlatform, so a wrong name has to be
            // stopped here.
            if (o.platform != "desktop" && o.platform != "android" && o.platform != "iphone")
                return error = "--platform must be desktop, android or iphone", std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--config") {
            if (!value(o.configFile)) return std::nullopt;
        } else if (a == "--content") {
            if (!value(o.contentDir)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--lang") {
            // The code is not checked here; RunGame reports an unknown language and goes on with
            // the stored one.
            if (!value(o.lang)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--bench") {
            // Any name is accepted here. One that reaches RunBench and is not known there ends the
            // run with status 2.
            if (!value(o.bench)) return std::nullopt;
        } else if (a == "--sprites" || a == "--texts") {
            long n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 0 || n > kMaxBenchItems)
                return error = error.empty()
                                   ? a + " needs a count from 0 to " + std::to_string(kMaxBenchItems)
                                   : error,
                       std::nullopt;
            (a == "--sprites" ? o.benchSprites : o.benchTexts) = n;
        } else if (a == "--bridge") {
            if (!value(o.bridge)) return std::nullopt;
            if (o.bridge != "host") return error = "--bridge must be host", std::nullopt;
        } else if (a == "--host-classpath") {
            if (!value(o.hostClasspath)) return std::nullopt;
        } else if (a == "--assets") {
            if (!value(v)) return std::nullopt;
            // Folders add up in the order given, where a repeated single-value option keeps the
            // last one.
            o.assets.push_back(v);
        } else if (a.rfind("--", 0) == 0 && engine::CommandModes::FlagTakesValue(a) >= 0) {
            // With extra filled and no --scene, the app does not read the default scene ahead, as
            // a command mode may take the run.
            o.extra.push_back(a);
            if (engine::CommandModes::FlagTakesValue(a) == 1) {
                if (!value(v)) return std::nullopt;
                o.extra.push_back(v);
            }
        } else {
            error = "unknown argument '" + a + "'";
            return std::nullopt;
        }
    }
    // Checked after the loop because the two options may come in either order.
    if (o.bridge == "host" && o.hostClasspath.empty())
        return error = "--bridge host needs --host-classpath DIR", std::nullopt;
    return o;
}

// Copies the values, so the result does not depend on this object's lifetime. The modes learn only
// that a script is set, not which; an unset seed stays unset.
engine::CommandArgs Options::ModeArgs() const {
    engine::CommandArgs args;
    args.headless = headless;
    args.dataDir = dataDir;
    args.seed = seed;
    args.bench = bench;
    args.scripted = !script.empty();
    args.flags = extra;
    return args;
}

}  // namespace app
