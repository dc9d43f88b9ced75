#pragma once
#include <functional>
#include <optional>
#include <string>

namespace engine {
class World;
}

namespace app {
struct Options;
}

// The battle's command-line modes:
//   --headless --autoplay [--level N] [--seed S]   one bot battle to its end, then a result line;
//   --simulate --levels A-B --runs N [--tower F] [--plot F.svg]   bot battles from fresh saves, as CSV;
//   --campaign --levels A-B [--seed S] [--plot F.svg]   a whole career with shopping, one CSV row per level;
//   --bench battle                                 the busiest level played headless, with figures.
class BattleCommands {
public:
    using ModuleHook = std::function<void(engine::World&)>;

    // The exit status of the battle mode the command line asks for; nothing when it asks for none.
    // `addModules` adds the app's frame modules to each battle's World (the battle's own set when empty).
    static std::optional<int> Run(const app::Options& options, ModuleHook addModules = {});
    // For a run with a window: with --level N, the first-run initialisation and N stored in "levelcpu";
    // with --autoplay, a bot that outlives scene loads. Answers the scene to open ("level"), or empty
    // when the command line names no battle. Call it after the data folder is set and the World exists.
    static std::string PrepareWindowed(const app::Options& options);

private:
    static int HeadlessBattle(const app::Options& options, const ModuleHook& addModules);
    static int Simulate(const app::Options& options, const ModuleHook& addModules);
    static int Campaign(const app::Options& options, const ModuleHook& addModules);
    static int Bench(const app::Options& options, const ModuleHook& addModules);
};
