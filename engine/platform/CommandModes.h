#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class World;

// What a command-line mode reads: the common options the app parsed, and the mode flags it kept in order.
struct CommandArgs {
    bool headless = false;
    std::string dataDir;
    std::optional<unsigned long long> seed;
    std::string bench;
    // A script plays the run: the game loop runs, so the script's taps and checks meet the real screens.
    bool scripted = false;
    std::vector<std::string> flags;

    bool Has(std::string_view flag) const;
    // The value after the flag's first mention, if any.
    std::optional<std::string> Value(std::string_view flag) const;
};

// Command-line modes contributed by the game's layers from below the app: each mode names its flags, so
// the app's parser accepts them, and the calls the app makes before it starts the game.
class CommandModes {
  public:
    using ModuleHook = std::function<void(World&)>;

    struct Mode {
        // Each flag with whether a value follows it.
        std::vector<std::pair<std::string, bool>> flags;
        // The exit status when the arguments ask for this mode, else nothing.
        std::function<std::optional<int>(const CommandArgs&, const ModuleHook&)> run;
        // For a run with a window: the first scene the arguments ask for, else "".
        std::function<std::string(const CommandArgs&)> prepareWindowed;
    };

    // Adds the mode, or replaces the one registered under the same name.
    static void Add(const std::string& name, Mode mode);
    // 1 when a registered flag takes a value, 0 when not, -1 for a flag no mode knows.
    static int FlagTakesValue(std::string_view flag);
    // The first mode's answer that asks to run; nothing when none does.
    static std::optional<int> Run(const CommandArgs& args, const ModuleHook& addModules);
    static std::string PrepareWindowed(const CommandArgs& args);
};

}  // namespace engine
