#pragma once
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "LoadOptions.h"
#include "LoadTally.h"
#include "account/api/EncryptionData.h"

namespace engine {
struct HttpResponse;
}

namespace load {

// One player: an account with two installations of the game. It registers and logs in once, then plays
// sessions of a few rounds: a coin report (plain or sealed envelope), now and then a pack bought on the
// payment page, the reward list of its first installation and a claim of the listed orders sent from both
// installations at once, as two devices of one player would. Each request is retried after a failure, as
// the game's client does; a coin report whose answer was lost is settled by reading the balance, so every
// coin is counted once. A claims-only player buys its packs first and then plays only claims, one order each,
// from its two installations in turn. When the run ends it claims what it is still owed and reads its
// balance.
class LoadPlayer {
  public:
    using Clock = std::chrono::steady_clock;

    LoadPlayer(int index, const LoadOptions& options, LoadTally& tally, Clock::time_point runStart);

    // Sends the next request when none is out and no pause runs, and answers whether it did; `ending` turns
    // the player to its final claims and balance at the next point where nothing is half done.
    bool Tick(Clock::time_point now, bool ending);
    bool Busy() const { return outstanding_ > 0; }
    bool Done() const { return step_ == Step::kDone; }
    // True once a session's rounds are played (the player then waits for its next turn).
    bool SessionOver() const { return roundsLeft_ == 0 && step_ == Step::kReport && !Busy(); }
    void StartSession(int rounds) { roundsLeft_ = rounds; }
    // Through its warm-up (registered, logged in, its packs bought) and waiting for the timed part.
    bool ReadyToPlay() const { return step_ == Step::kReport && !Busy(); }
    // A claims-only player that has claimed every order it bought.
    bool OutOfOrders() const {
        return options_.mode == LoadOptions::Mode::kClaims && step_ == Step::kReport && !Busy() &&
               unclaimed_.empty();
    }
    // Stops a player that could not finish within the run's settling time.
    void Abandon() { step_ = Step::kDone; }

  private:
    enum class Step {
        kRegister,
        kLogin,
        kReport,
        kReconcile,
        kOpenPage,
        kConfirm,
        kList,
        kClaim,
        kFinalList,
        kFinalClaim,
        kFinalCoins,
        kDone
    };
    using Answer = std::function<void(const std::optional<std::string>& body)>;

    void Send(Step step);
    void Api(const std::string& path, const UserLogin::EncryptionData& data, bool sealed, Answer then);
    void Web(const std::string& path, const std::string& form, Answer then);
    // The pause before a failed step is sent again, longer after each failure in a row.
    void RetryLater();
    void Advance(Step next);

    void SendRegister();
    void SendLogin();
    void SendReport();
    void SendBalance(Step step);
    void SendPage();
    void SendConfirm();
    void SendList(Step step);
    void SendClaims(Step step);
    void SendClaimOne();
    // The step after login or after a paid pack: more packs to buy before a claims-only run, or play.
    Step AfterPurchase() const;
    void Credit(int installation, const std::vector<std::string>& orderIds);
    bool Owed() const;

    int index_;
    const LoadOptions& options_;
    LoadTally& tally_;
    Clock::time_point runStart_;
    std::mt19937_64 random_;
    Step step_ = Step::kRegister;
    int outstanding_ = 0;
    int failuresInRow_ = 0;
    bool failedThisStep_ = false;
    Clock::time_point pauseUntil_{};
    int roundsLeft_ = 0;

    std::string email_;
    std::string userId_;
    std::string installIds_[2];
    std::set<std::string> credited_[2];  // what each installation credited, as CreditedOrders keeps it
    std::int64_t expectedCoins_ = 0;     // the balance once every acknowledged report is stored
    std::int64_t pendingCoins_ = 0;      // the report out (or in doubt)
    std::string checkout_;
    std::set<std::string> paid_;
    std::vector<std::string> toClaim_;
    int ordersToBuy_ = 0;                // packs still to buy before a claims-only run
    std::deque<std::string> unclaimed_;  // bought for a claims-only run and not claimed yet
};

}  // namespace load
