/*
 * Plays levels repeatedly with the bot and turns the outcomes into per-level means, a CSV table, a
 * chart or speed figures. Run and Bench follow the same order for each battle: create a
 * ScratchSave, write the level number to the preferences, then call BattleRun::Play. The scratch
 * save has to come first and live until Play returns, because the level is handed over through the
 * preferences and not as an argument. Run varies the level to measure balance, while Bench repeats
 * a single level to measure speed.
 */
#include "battle/BattleSimulation.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "battle/BattleRun.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "meta/LevelDataList.h"
#include "meta/LevelScore.h"
#include "meta/PrefKeys.h"
#include "meta/SaveData.h"
#include "meta/ScratchSave.h"

using engine::Preferences;

// The outputs are written only on success. "7" gives 7 to 7 and "3-12" gives 3 to 12, while "0",
// "5-3", "4-" and "4x" are refused.
bool BattleSimulation::ParseRange(const std::string& text, int& first, int& last) {
    char* end = nullptr;
    long a = std::strtol(text.c_str(), &end, 10);
    long b = a;
    if (end == text.c_str()) return false;
    if (*end == '-') {
        const char* rest = end + 1;
        b = std::strtol(rest, &end, 10);
        if (end == rest) return false;
    }
    // The upper bound also keeps both numbers within int for the casts below; strtol returns the
    // largest long on overflow, which is refused here as well.
    if (*end != '\0' || a < 1 || b < a || b > 100000) return false;
    first = static_cast<int>(a);
    last = static_cast<int>(b);
    return true;
}

std::vector<BattleSimulation::Row> BattleSimulation::Run(const Request& request) {
    std::vector<Row> rows;
    int count = static_cast<int>(LevelDataList::LoadShipped().Levels.size());
    for (int level = request.firstLevel; level <= request.lastLevel; ++level) {
        // Levels count from 1, so `count` is the last valid one. The range only rises, so the
        // first level past it ends the loop, and the rows gathered so far are still returned.
        if (level > count) {
            engine::Log::Warning("simulate: level " + std::to_string(level) + " is not in the list of " +
                                 std::to_string(count) + " levels");
            break;
        }
        Row row{level, request.runs};
        double stars = 0, seconds = 0;
        for (int run = 0; run < request.runs; ++run) {
            // Created inside the loop so that nothing a run wins or spends carries over to the
            // next.
            ScratchSave save("sim", request.tower);
            Preferences::SetInt(PrefKeys::levelcpu, level);
            BattleRun::Settings settings;
            // Seed 1, level 7 and run 2 give 1000003 + 7000 + 2 = 1007005. The same request
            // therefore repeats exactly the same seeds, and with up to 1000 runs no two battles of
            // a request share one.
            settings.seed = request.seed * 1000003ull + static_cast<uint64_t>(level) * 1000 + run;
            settings.addModules = request.addModules;
            auto outcome = BattleRun::Play(settings);
            // A battle without an outcome counts as a loss with no stars and the full time limit,
            // so it raises the mean time instead of dropping out of it.
            if (!outcome) {
                seconds += settings.limitSeconds;
                continue;
            }
            if (outcome->won) {
                ++row.wins;
                stars += outcome->stars;
            }
            seconds += outcome->seconds;
        }
        // Divided by all runs, not by wins: 3 stars, 2 stars and a loss give 5 / 3 = 1.67.
        row.meanStars = stars / request.runs;
        row.meanSeconds = seconds / request.runs;
        rows.push_back(row);
    }
    return rows;
}

std::string BattleSimulation::Csv(const std::vector<Row>& rows) {
    std::string out = "level,runs,wins,mean_stars,mean_seconds\n";
    char line[128];
    for (const Row& r : rows) {
        std::snprintf(line, sizeof line, "%d,%d,%d,%.2f,%.1f\n", r.level, r.runs, r.wins, r.meanStars,
                      r.meanSeconds);
        out += line;
    }
    return out;
}

std::string BattleSimulation::Svg(const std::vector<Row>& rows) {
    const double width = 900, height = 400, left = 60, right = 20, top = 30, bottom = 50;
    const double plotW = width - left - right, plotH = height - top - bottom;
    // The plot is 820 wide, so five rows stand 205 apart. A single row is centred at 470, which
    // also avoids dividing by zero.
    auto x = [&](size_t i) { return left + (rows.size() > 1 ? plotW * i / (rows.size() - 1) : plotW / 2); };
    // SVG's y axis points down, so the fraction is turned over: 0 lies at 350 and 1 at 30.
    auto y = [&](double fraction) { return top + plotH * (1 - fraction); };
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<line x1=\"" << left << "\" y1=\"" << y(0) << "\" x2=\"" << left + plotW << "\" y2=\"" << y(0)
        << "\" stroke=\"black\"/>\n"
        << "<line x1=\"" << left << "\" y1=\"" << y(0) << "\" x2=\"" << left << "\" y2=\"" << y(1)
        << "\" stroke=\"black\"/>\n";
    // One axis serves both curves, since each is scaled to 0 to 1: the middle tick reads "50% /
    // 1.5", a win rate and a number of stars.
    for (int tick = 0; tick <= 4; ++tick) {
        double f = tick / 4.0;
        svg << "<text x=\"" << left - 8 << "\" y=\"" << y(f) + 4 << "\" font-size=\"11\" text-anchor=\"end\">"
            << static_cast<int>(f * 100) << "% / " << f * 3 << "</text>\n";
    }
    // Above 20 rows the labels are thinned out so that they do not overlap: 95 rows give a step of
    // 9 and 11 labels. The curves still use every row.
    size_t step = rows.size() > 20 ? rows.size() / 10 : 1;
    for (size_t i = 0; i < rows.size(); i += step)
        svg << "<text x=\"" << x(i) << "\" y=\"" << y(0) + 16 << "\" font-size=\"11\" text-anchor=\"middle\">"
            << rows[i].level << "</text>\n";
    // `value` must return a fraction of the plot height, which is why the stars are divided by 3
    // below.
    auto polyline = [&](const char* colour, auto value) {
        svg << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"2\" points=\"";
        for (size_t i = 0; i < rows.size(); ++i) svg << x(i) << "," << y(value(rows[i])) << " ";
        svg << "\"/>\n";
    };
    polyline("#2a7de1", [](const Row& r) { return r.runs ? static_cast<double>(r.wins) / r.runs : 0.0; });
    polyline("#e1a12a", [](const Row& r) { return r.meanStars / 3; });
    svg << "<text x=\"" << left << "\" y=\"18\" font-size=\"13\" fill=\"#2a7de1\">win rate</text>\n"
        << "<text x=\"" << left + 90
        << "\" y=\"18\" font-size=\"13\" fill=\"#e1a12a\">mean stars (of 3)</text>\n"
        << "<text x=\"" << left + plotW / 2 << "\" y=\"" << height - 10
        << "\" font-size=\"12\" text-anchor=\"middle\">level</text>\n</svg>\n";
    return svg.str();
}

BattleSimulation::BenchFigures BattleSimulation::Bench(
    uint64_t seed, const std::function<void(engine::World&)>& addModules) {
    BenchFigures figures;
    LevelDataList levels = LevelDataList::LoadShipped();
    // There is no early exit, so the last matching level wins. Index 0 is level 1, which leaves 0
    // free to mean that none matched; the figures then come back with no battles.
    for (size_t i = 0; i < levels.Levels.size(); ++i)
        if (levels.Levels[i].KatSayisi == 5) figures.level = static_cast<int>(i) + 1;
    if (figures.level == 0) return figures;
    // A full tower holds out long enough for a busy battle.
    PlayerModel tower{6, {9, 9, 9, 9, 9, 9}, {13, 12, 11, 10, 9, 8}};
    // A player who reached the level has won each one before it: a win is stored in its place in the
    // score list, as it is for a player.
    LevelScore played;
    for (int level = 1; level < figures.level; ++level) played.LevelScores.push_back({level, 3, 100});
    auto started = std::chrono::steady_clock::now();
    // The clock is read only after a whole battle, so the total can pass two seconds by up to one
    // battle's length.
    while (figures.wallSeconds < 2.0 || figures.battles == 0) {
        ScratchSave save("sim", tower);
        SaveData::WriteLevelScore(played);
        Preferences::SetInt(PrefKeys::levelcpu, figures.level);
        BattleRun::Settings settings;
        // Successive battles use seed, seed + 1 and so on: they differ from one another, yet the
        // sequence can be repeated.
        settings.seed = seed + figures.battles;
        settings.addModules = addModules;
        double loop = 0;
        auto outcome = BattleRun::Play(settings, &loop);
        figures.simulatedSeconds += outcome ? outcome->seconds : settings.limitSeconds;
        figures.frameLoopSeconds += loop;
        ++figures.battles;
        figures.wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
    // The peak belongs to the whole process, so it also covers whatever ran before the benchmark.
    figures.peakResidentKb = BattleRun::PeakResidentKb();
    return figures;
}
