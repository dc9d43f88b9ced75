#pragma once
#include <optional>
#include <string>

#include "engine/platform/CommandModes.h"

// The battle's command-line modes:
//   --headless --autoplay [--level N] [--seed S]   one bot battle to its end, then a result line;
//   --simulate --levels A-B --runs N [--tower F] [--plot F.svg]   bot battles from fresh saves, as CSV;
//   --campaign --levels A-B [--seed S] [--plot F.svg]   a whole career with shopping, one CSV row per level;
//   --bench battle                                 the busiest level played headless, with figures.
class BattleCommands {
  public:
    using ModuleHook = engine::CommandModes::ModuleHook;

    // Makes these modes and their flags known to the app's command line.
    static void Register();
    // The battle benchmarks' goal (`--bench battle` and bench/BattleBench.cpp): simulated seconds per
    // wall second, in the frame loop and with set-up.
    static constexpr double kSimulatedPerSecondGoal = 4000;
    // The exit status of the battle mode the command line asks for; nothing when it asks for none.
    // `addModules` adds the app's frame modules to each battle's World (the battle's own set when empty).
    static std::optional<int> Run(const engine::CommandArgs& args, const ModuleHook& addModules = {});
    // For a run with a window: with --level N, the first-run initialisation and N stored in "levelcpu";
    // with --autoplay, a bot that outlives scene loads. Answers the scene to open ("level"), or empty
    // when the command line names no battle. Call it after the data folder is set and the World exists.
    static std::string PrepareWindowed(const engine::CommandArgs& args);

  private:
    static int HeadlessBattle(const engine::CommandArgs& args, const ModuleHook& addModules);
    static int Simulate(const engine::CommandArgs& args, const ModuleHook& addModules);
    static int Campaign(const engine::CommandArgs& args, const ModuleHook& addModules);
    static int Bench(const engine::CommandArgs& args, const ModuleHook& addModules);
};
