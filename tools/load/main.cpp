// volkaran-load: plays many players at once against the account, reward and payment service through the
// game's account client code, and checks that nothing was lost or credited twice. See --help.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "LoadOptions.h"
#include "LoadPlayer.h"
#include "LoadTally.h"
#include "account/api/ApiTransport.h"
#include "engine/platform/Http.h"

namespace {

using Clock = std::chrono::steady_clock;
// Rounds a player plays before it lets the next waiting player have its turn.
constexpr int kRoundsPerSession = 3;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    std::string message;
    bool isError = false;
    auto options =
        load::LoadOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), message, isError);
    if (!options) {
        std::fputs(message.c_str(), isError ? stderr : stdout);
        return isError ? 2 : 0;
    }
    UserLogin::ApiTransport::SetTimeoutSeconds(options->timeoutSeconds);

    load::LoadTally tally;
    std::vector<std::unique_ptr<load::LoadPlayer>> players;
    std::deque<int> waiting;
    const auto start = Clock::now();
    for (int i = 0; i < options->players; ++i) {
        players.push_back(std::make_unique<load::LoadPlayer>(i, *options, tally, start));
        waiting.push_back(i);
    }
    // A warm-up (registration, login, the packs of a claims-only run) is played first and not timed.
    bool warming = options->WarmsUp();
    tally.SetTiming(!warming);
    std::deque<int> ready;
    auto timedStart = start;
    std::vector<int> playing;
    double playedSeconds = 0;
    bool ending = false;
    double budget = 0;
    auto lastRefill = start;
    while (true) {
        const bool outOfOrders = std::any_of(players.begin(), players.end(),
                                             [](const auto& player) { return player->OutOfOrders(); });
        if (!warming && !ending &&
            (SecondsSince(timedStart) >= options->durationSeconds || outOfOrders ||
             (options->requests > 0 && tally.requests() >= options->requests))) {
            ending = true;
            playedSeconds = SecondsSince(timedStart);
            tally.SetTiming(false);
        }
        if (ending && SecondsSince(timedStart) > playedSeconds + options->settleSeconds) {
            std::fprintf(stderr, "load: players still owed orders after %.0f s of settling; stopping\n",
                         options->settleSeconds);
            for (auto& player : players) player->Abandon();
            break;
        }
        while (static_cast<int>(playing.size()) < options->concurrency && !waiting.empty()) {
            int next = waiting.front();
            waiting.pop_front();
            players[next]->StartSession(kRoundsPerSession);
            playing.push_back(next);
        }
        const auto now = Clock::now();
        // With --rate, a budget of requests that refills with time (a tenth of a second may be saved up).
        if (options->rate > 0) {
            budget =
                std::min(budget + options->rate * std::chrono::duration<double>(now - lastRefill).count(),
                         std::max(1.0, options->rate / 10));
            lastRefill = now;
        }
        for (int index : playing) {
            if (options->rate > 0 && budget < 1 && !ending && !warming) break;
            // The warm-up is not held to the rate, nor does it use up the timed part's budget.
            if (players[index]->Tick(now, ending) && !warming) budget -= 1;
        }
        engine::Http::Poll();
        // A player whose session is over waits for its next turn; one that is done leaves; one that is
        // through its warm-up waits for the timed part.
        std::vector<int> still;
        for (int index : playing) {
            load::LoadPlayer& player = *players[index];
            if (player.Done()) continue;
            if (warming && player.ReadyToPlay()) {
                ready.push_back(index);
                continue;
            }
            if (!ending && player.SessionOver()) {
                waiting.push_back(index);
                continue;
            }
            still.push_back(index);
        }
        playing.swap(still);
        if (warming && playing.empty() && waiting.empty()) {
            warming = false;
            waiting.swap(ready);
            timedStart = Clock::now();
            lastRefill = timedStart;
            budget = 0;
            tally.SetTiming(true);
            std::fprintf(stderr, "load: warm-up done in %.1f s; the timed part starts\n",
                         SecondsSince(start));
        }
        if (ending && playing.empty() && waiting.empty()) break;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    engine::Http::Shutdown();
    if (playedSeconds == 0) playedSeconds = SecondsSince(timedStart);
    for (const std::string& line : tally.SecondsWithErrors()) std::printf("%s\n", line.c_str());
    std::printf("load: longest wait for an answer %.0f ms\n", tally.longestMs());
    std::printf("%s\n", tally.FinalLine(options->players, playedSeconds).c_str());
    std::fflush(stdout);
    return tally.Holds() ? 0 : 1;
}
