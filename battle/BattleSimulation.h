#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "meta/PlayerModel.h"

namespace engine {
class World;
}

// Balance simulation: each level played several times by the bot, every run from a fresh save (its own
// data folder and preference store) holding the given tower.
class BattleSimulation {
  public:
    struct Request {
        int firstLevel = 1;
        int lastLevel = 1;
        int runs = 1;
        // The tower of the fresh saves; the first-run tower when empty.
        std::optional<PlayerModel> tower;
        uint64_t seed = 1;
        std::function<void(engine::World&)> addModules;
    };
    struct Row {
        int level = 0;
        int runs = 0;
        int wins = 0;
        double meanStars = 0;    // over all runs, a loss counting 0
        double meanSeconds = 0;  // engine seconds to the decision
    };
    struct BenchFigures {
        int level = 0;
        int battles = 0;
        double simulatedSeconds = 0;
        double wallSeconds = 0;       // everything: fresh saves, scene loads, battles
        double frameLoopSeconds = 0;  // the battles' frame loops alone
        long peakResidentKb = 0;
    };

    static std::vector<Row> Run(const Request& request);
    // "level,runs,wins,mean_stars,mean_seconds" and one line per level.
    static std::string Csv(const std::vector<Row>& rows);
    // A chart of win rate and mean stars per level.
    static std::string Svg(const std::vector<Row>& rows);
    // "A-B" (or a single level "A"), 1 <= A <= B.
    static bool ParseRange(const std::string& text, int& first, int& last);

    // Plays the last shipped level with six enemy floors with a full tower until at least two wall
    // seconds have passed.
    static BenchFigures Bench(uint64_t seed, const std::function<void(engine::World&)>& addModules = {});
};
