#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

// The command line of `volkaran`.
struct Options {
    bool help = false;
    bool headless = false;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::string dataDir;
    std::optional<unsigned long long> seed;
    std::string scene;
    std::string platform = "desktop";
    std::string configFile;
    bool offline = false;
    bool noAds = false;
    bool log = false;
    bool checkContent = false;
    std::string contentDir;
    int windowWidth = 1280;
    int windowHeight = 720;
    std::string screenshot;
    // A file of timed actions played through the input (see engine::ScriptRunner).
    std::string script;
    std::string bench;
    // Print generated level records and end.
    bool generateLevels = false;
    // Language code of the texts ("en", "tr", ...); empty keeps the stored choice.
    std::string lang;
    // "host" installs the bridge to a Java host SDK found on hostClasspath.
    std::string bridge;
    std::string hostClasspath;
    // Arguments the app does not read itself but later layers do (kept for them, in order).
    std::vector<std::string> extra;

    // Parses argv; on a bad argument answers nothing and fills `error`.
    static std::optional<Options> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};

}  // namespace app
