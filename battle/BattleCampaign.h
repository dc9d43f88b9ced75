#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "battle/CampaignShopper.h"

namespace engine {
class World;
}

// A whole career played by the bot from a fresh save: the levels in order, a lost level played again
// (at most `maxAttempts` times), and a shop visit before every battle (CampaignShopper, with the
// request's policy).
class BattleCampaign {
  public:
    struct Request {
        int firstLevel = 1;
        int lastLevel = 1;
        uint64_t seed = 1;
        int maxAttempts = 10;
        CampaignShopper::Policy policy = CampaignShopper::Policy::Best;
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
        CampaignShopper::Policy policy = CampaignShopper::Policy::Best;
        std::vector<Row> rows;
        // The last level won, or the level the career stopped at.
        int reachedLevel = 0;
        bool finished = false;
        int battles = 0;
        float coins = 0;
        double simulatedSeconds = 0;
        double wallSeconds = 0;
        // The row that took the most attempts (the first of equals); nothing before any level is done.
        const Row* Worst() const;
    };

    static Result Run(const Request& request);
    static std::string CsvHeader() { return "policy,level,attempts,coins_before,coins_after,tower"; }
    static std::string CsvRow(CampaignShopper::Policy policy, const Row& row);
    // "campaign best: reached level N in M battles, coins=C, most attempts A (level L)"
    static std::string Summary(const Result& result);
    // One chart of the careers: coins after each level (left scale) and attempts per level (right scale),
    // a colour per career.
    static std::string Svg(const std::vector<Result>& results);

  private:
    // Opens the shop scene on a World of its own and lets the bot shop; answers what it bought.
    static std::vector<std::string> VisitShop(const Request& request, const CampaignShopper::Stocks& used,
                                              std::mt19937_64& random);
};
