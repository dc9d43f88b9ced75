#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class World;
}

// A whole career played by the bot from a fresh save: the levels in order, a lost level played again
// (at most `maxAttempts` times), and a shop visit before every battle (CampaignShopper's policy).
class BattleCampaign {
  public:
    struct Request {
        int firstLevel = 1;
        int lastLevel = 1;
        uint64_t seed = 1;
        int maxAttempts = 10;
        std::function<void(engine::World&)> addModules;
        // Receives each level's CSV row as soon as the level is done.
        std::function<void(const std::string& line)> onRow;
    };
    struct Row {
        int level = 0;
        int attempts = 0;
        float coinsBefore = 0;
        float coinsAfter = 0;
        std::string tower;
        bool won = false;
    };
    struct Result {
        std::vector<Row> rows;
        // The last level won, or the level the career stopped at.
        int reachedLevel = 0;
        bool finished = false;
        int battles = 0;
        float coins = 0;
        double simulatedSeconds = 0;
        double wallSeconds = 0;
    };

    static Result Run(const Request& request);
    static std::string CsvHeader() { return "level,attempts,coins_before,coins_after,tower"; }
    static std::string CsvRow(const Row& row);
    // "campaign: reached level N in M battles, coins=C"
    static std::string Summary(const Result& result);
    // A chart of attempts and coins per level.
    static std::string Svg(const Result& result);

  private:
    // Opens the shop scene on a World of its own and lets the bot shop; answers what it bought.
    static std::vector<std::string> VisitShop(const Request& request, const std::array<float, 4>& used);
};
