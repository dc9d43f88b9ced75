#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "battle/BattleBot.h"
#include "battle/BattleOutcome.h"

namespace engine {
class World;
}

// One battle played by the bot on a World of its own, headless: the modules the battle needs, the
// scene "level", and the frame loop until the referee has decided (or a time limit passed).
class BattleRun {
  public:
    using ModuleHook = std::function<void(engine::World&)>;

    struct Settings {
        uint64_t seed = 1;
        // Adds the app's frame modules to the battle's World; the engine's then adds what is missing, with
        // silent audio.
        ModuleHook addModules;
        // Engine seconds after which an undecided battle is given up.
        double limitSeconds = 1200;
        // How the bot spends the bonus stocks.
        BattleBot::Bonuses bonuses = BattleBot::Bonuses::Planned;
    };

    // Plays the level stored in "levelcpu" with the current save; nothing when it was not decided.
    // `frameLoopSeconds`, when given, receives the wall-clock time spent in the frame loop alone.
    static std::optional<BattleOutcome> Play(const Settings& settings, double* frameLoopSeconds = nullptr);
    // The outcome of the battle in the loaded scene once its result controller has decided it, else nothing.
    static std::optional<BattleOutcome> Decided();
    // Peak resident memory of the process in kilobytes (0 when unknown).
    static long PeakResidentKb();
};
