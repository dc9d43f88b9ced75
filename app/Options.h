#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/CommandModes.h"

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
    // What `--bench frame` adds to the scene (default 500 sprites and 50 texts).
    std::optional<long> benchSprites, benchTexts;
    // Print generated level records and end.
    bool generateLevels = false;
    // Language code of the texts ("en", "tr", ...); empty keeps the stored choice.
    std::string lang;
    // "host" installs the bridge to a Java host SDK found on hostClasspath.
    std::string bridge;
    std::string hostClasspath;
    // Folders of content files loaded as asset groups at start (--assets, repeatable).
    std::vector<std::string> assets;
    // The flags of the modes registered by the game's layers (kept for them, in order).
    std::vector<std::string> extra;

    // Parses argv; on a bad argument answers nothing and fills `error`. With --script, the options of
    // the script's "# args:" line are added unless argv sets them itself.
    static std::optional<Options> Parse(const std::vector<std::string>& args, std::string& error);
    // Parses argv alone.
    static std::optional<Options> ParseOnly(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
    // What the registered command-line modes read.
    engine::CommandArgs ModeArgs() const;
};

}  // namespace app
