/*
 * Plays one simulated player as a chain of steps, each sending one request or a pair of claims.
 * Tick starts the current step when no request is out and no pause is running; Api and Web time
 * the answer, report it to the shared tally and hand it to the step's callback. The callback picks
 * the next step with Advance or repeats the same one with RetryLater. When the run ends, Tick
 * steers the player into the final steps, which collect what was paid for and compare the stored
 * coins with the acknowledged ones. Callbacks hold a bare `this`, so a player must outlive its
 * requests.
 */
#include "LoadPlayer.h"

#include <algorithm>

#include "account/api/AccountKeys.h"
#include "account/api/ApiTransport.h"
#include "account/api/EnvelopeBuilder.h"
#include "account/api/LoginNetResponseData.h"
#include "account/api/ResponseDecoder.h"
#include "account/pay/PayNetRecords.h"
#include "account/pay/WebPayManager.h"
#include "account/pay/WebPayUtil.h"
#include "account/session/LoginNetRecords.h"
#include "engine/core/Log.h"
#include "engine/platform/Http.h"

namespace load {
namespace {

using namespace UserLogin;

// Doubles as the default for an answer without a code, which makes such an answer count as failed.
constexpr int kServerError = 1001500;
constexpr int kEmailTaken = 1002101;
// The same in each run, so a later run with the same seed can log in to the accounts an earlier
// one made.
constexpr const char* kPassword = "load-player-1";
constexpr const char* kSys = "/hpay/sys/";
constexpr const char* kCoins = "/ss-apis/acct/v1.0/extra_user/";
constexpr const char* kReward = "/hpay/reward/";

template <class T>
LoginNetResponseData<T> LoginAnswer(const std::optional<std::string>& body) {
    return ResponseDecoder::ByteToResponseData<LoginNetResponseData<T>>(body, ApiClient::Login);
}

template <class T>
WebPayManager::NetResponseData<T> PayAnswer(const std::optional<std::string>& body) {
    return ResponseDecoder::ByteToResponseData<WebPayManager::NetResponseData<T>>(body, ApiClient::Pay);
}

// The text between `before` and the next `until` in an HTML page, or "".
std::string Between(const std::string& page, const std::string& before, char until) {
    // A missing start, a missing end and an empty text all give "", which the callers treat as not
    // found. With `before` "Order " and `until` '<', the page text "Order A17</p>" gives "A17".
    std::size_t at = page.find(before);
    if (at == std::string::npos) return "";
    at += before.size();
    std::size_t end = page.find(until, at);
    return end == std::string::npos ? "" : page.substr(at, end - at);
}

}  // namespace

// The random sequence depends only on seed and index, so a player draws the same numbers in a
// repeated run: seed 1 and index 2 start it from 1000005.
LoadPlayer::LoadPlayer(int index, const LoadOptions& options, LoadTally& tally, Clock::time_point runStart)
    : index_(index),
      options_(options),
      tally_(tally),
      runStart_(runStart),
      random_(options.seed * 1000003u + index) {
    // Names are fixed by seed and index too: "load-1-0" for the first player of seed 1, with
    // "-phone" and "-tablet" for its two installations.
    const std::string name = "load-" + std::to_string(options.seed) + "-" + std::to_string(index);
    email_ = name + "@example.com";
    installIds_[0] = name + "-phone";
    installIds_[1] = name + "-tablet";
    if (options.mode == LoadOptions::Mode::kClaims) ordersToBuy_ = options.orders;
}

// Answers whether the player is busy after the call. It is false when the step sent nothing, as
// for a claims-only player with no orders left.
bool LoadPlayer::Tick(Clock::time_point now, bool ending) {
    // A retry pause is also kept while the run is ending.
    if (Busy() || step_ == Step::kDone || now < pauseUntil_) return false;
    if (ending) {
        // Nothing half done is left behind: a report in doubt is settled, a page being paid is paid, a
        // claim out is answered; from the start of the next round the player only collects what it is owed.
        if (step_ == Step::kRegister || step_ == Step::kLogin) {
            // Without a login there is no user id to ask for rewards or coins with, and nothing
            // has been bought or reported.
            step_ = Step::kDone;
        } else if (step_ == Step::kReport || step_ == Step::kOpenPage || step_ == Step::kList) {
            pendingCoins_ = 0;  // a report known not to be stored, never acknowledged
            // The steps not named here, such as kReconcile, kConfirm and kClaim, run on as usual.
            // They lead back to kReport or kList, where a later Tick turns them to the final
            // steps.
            step_ = Step::kFinalList;
        }
    }
    if (step_ == Step::kDone) return false;
    Send(step_);
    return Busy();
}

void LoadPlayer::Send(Step step) {
    // Cleared once per step, not per request: either of the two claims of one step can set it
    // again.
    failedThisStep_ = false;
    switch (step) {
        case Step::kRegister:
            return SendRegister();
        case Step::kLogin:
            return SendLogin();
        case Step::kReport:
            // In a claims-only run the kReport step claims one order instead of reporting coins.
            return options_.mode == LoadOptions::Mode::kClaims ? SendClaimOne() : SendReport();
        case Step::kReconcile:
            return SendBalance(Step::kReconcile);
        case Step::kOpenPage:
            return SendPage();
        case Step::kConfirm:
            return SendConfirm();
        case Step::kList:
            return SendList(Step::kList);
        case Step::kClaim:
            return SendClaims(Step::kClaim);
        case Step::kFinalList:
            return SendList(Step::kFinalList);
        case Step::kFinalClaim:
            return SendClaims(Step::kFinalClaim);
        case Step::kFinalCoins:
            return SendBalance(Step::kFinalCoins);
        case Step::kDone:
            return;
    }
}

// Leaves `step_` alone, so the next Tick after the pause sends the same step again. The cap of 5
// keeps the shift, and with it the pause, from growing further.
void LoadPlayer::RetryLater() {
    failuresInRow_ = std::min(failuresInRow_ + 1, 5);
    auto pause = std::chrono::milliseconds(100 << failuresInRow_);  // 0.2 s up to 3.2 s
    pauseUntil_ = Clock::now() + pause;
}

// Resets the failure count but not `pauseUntil_`, so a pause set around this call still delays the
// new step.
void LoadPlayer::Advance(Step next) {
    failuresInRow_ = 0;
    step_ = next;
}

// `then` gets the body only for a usable answer, and nothing after a failure. A refusal with a
// code of its own, such as a taken e-mail address, is a usable answer and not a failure.
void LoadPlayer::Api(const std::string& path, const EncryptionData& data, bool sealed, Answer then) {
    ++outstanding_;
    const auto sent = Clock::now();
    ApiTransport::Post(options_.target + path, data, sealed,
                       [this, sent, then = std::move(then)](const engine::HttpResponse& response) {
                           --outstanding_;
                           std::optional<std::string> body;
                           if (response.ok()) body = response.body;
                           // Parsing without exceptions: broken JSON gives a discarded value,
                           // which is no object and so counts as failed.
                           Json parsed = body ? Json::parse(*body, nullptr, false) : Json();
                           const bool failed = !body || !parsed.is_object() ||
                                               parsed.value("code", kServerError) == kServerError;
                           // Taken after the parse above, so the time includes it.
                           const std::chrono::duration<double, std::milli> took = Clock::now() - sent;
                           tally_.Answered(took.count(), failed,
                                           std::chrono::duration<double>(Clock::now() - runStart_).count());
                           if (failed) {
                               failedThisStep_ = true;
                               // Drops the body of a server error as well, so callbacks see it the
                               // same way as a lost connection.
                               body.reset();
                           }
                           then(body);
                       });
}

// An empty `form` sends a plain request, any other text a form POST. `then` also gets the page of
// a 4xx answer, so callers must look for the text they need in it.
void LoadPlayer::Web(const std::string& path, const std::string& form, Answer then) {
    ++outstanding_;
    const auto sent = Clock::now();
    auto done = [this, sent, then = std::move(then)](const engine::HttpResponse& response) {
        --outstanding_;
        const std::chrono::duration<double, std::milli> took = Clock::now() - sent;
        // A page the service could not make (5xx) or that never came is a failure; a 4xx page is an answer.
        const bool failed = response.status == 0 || response.status >= 500;
        tally_.Answered(took.count(), failed,
                        std::chrono::duration<double>(Clock::now() - runStart_).count());
        if (failed) failedThisStep_ = true;
        then(failed ? std::nullopt : std::optional<std::string>(response.body));
    };
    if (form.empty()) {
        engine::HttpRequest request;
        request.url = options_.target + path;
        request.timeoutSeconds = options_.timeoutSeconds;
        request.maxBodyBytes = UserLogin::ApiTransport::MaxAnswerBytes;
        engine::Http::Send(std::move(request), std::move(done));
    } else {
        engine::Http::Post(options_.target + path, form, UserLogin::ApiTransport::MaxAnswerBytes,
                           {{"Content-Type", "application/x-www-form-urlencoded"}}, options_.timeoutSeconds,
                           std::move(done));
    }
}

void LoadPlayer::SendRegister() {
    LoginNetSendRegister data;
    data.email = email_;
    data.password = kPassword;
    Api(std::string(kSys) + "register", EnvelopeBuilder::Plain(&data, ""), false, [this](const auto& body) {
        auto answer = LoginAnswer<Json>(body);
        // Taken: an earlier attempt whose answer was lost made the account (or an earlier run did).
        if (answer.isSuccess() || answer.code == kEmailTaken) return Advance(Step::kLogin);
        // Code -1 stands for no usable answer, which Api has already tallied as a failure. Only
        // real refusals are logged.
        if (answer.code != -1)
            engine::Log::Error("load: register of " + email_ + " refused: " + answer.message);
        RetryLater();
    });
}

void LoadPlayer::SendLogin() {
    LoginNetSendLogin data;
    data.email = email_;
    data.password = kPassword;
    Api(std::string(kSys) + "login", EnvelopeBuilder::Plain(&data, ""), false, [this](const auto& body) {
        auto answer = LoginAnswer<LoginNetBackLogin>(body);
        // The id must not be empty: the reward steps pass it to std::stoi, which throws on an
        // empty string.
        if (answer.isSuccess() && answer.dataObject && !answer.dataObject->id.empty()) {
            userId_ = answer.dataObject->id;
            return Advance(AfterPurchase());
        }
        if (answer.code != -1) engine::Log::Error("load: login of " + email_ + " refused: " + answer.message);
        RetryLater();
    });
}

void LoadPlayer::SendReport() {
    // A negative count is never lowered, so it sets no limit.
    if (roundsLeft_ > 0) --roundsLeft_;
    // Draws 1 to 100 coins: 250 gives 51. A report being sent again still has its amount and keeps
    // it, so the balance can be compared with one known sum; only the choice of envelope is drawn
    // anew.
    if (pendingCoins_ == 0) pendingCoins_ = 1 + static_cast<std::int64_t>(random_() % 100);
    // Every other report goes sealed, as the pay client sends its by-address requests.
    const bool sealed = random_() % 2 == 0;
    EncryptionData envelope;
    if (sealed) {
        envelope =
            EnvelopeBuilder::Sealed({{"userId", Json(userId_)}, {"goldCoin", Json(pendingCoins_)}},
                                    {{"product_id", Json(std::to_string(AccountKeys::Get().productId))}});
    } else {
        LoginNetGetGetCoin data;
        data.goldCoin = pendingCoins_;
        data.userId = userId_;
        envelope = EnvelopeBuilder::Plain(&data, userId_);
    }
    Api(std::string(kCoins) + "add_coin", envelope, sealed, [this](const auto& body) {
        auto answer = LoginAnswer<Json>(body);
        if (answer.isSuccess()) {
            tally_.CoinsAcknowledged(pendingCoins_);
            // Kept in step with the tally: the tally sums over the players, this sum is what the
            // player's own balance is checked against.
            expectedCoins_ += pendingCoins_;
            pendingCoins_ = 0;
            // One report in three, on average, leads to a purchase; the others go straight to the
            // list.
            return Advance(random_() % 3 == 0 ? Step::kOpenPage : Step::kList);
        }
        // A refusal is logged but then takes the same way as a lost answer, through the balance.
        if (answer.code != -1) engine::Log::Error("load: coin report refused: " + answer.message);
        // No answer: the report may or may not be stored; the balance tells.
        Advance(Step::kReconcile);
        // Must follow Advance, which sets the failure count to 0: the balance is then asked for
        // after 0.2 s.
        RetryLater();
    });
}

// Serves two steps. kReconcile settles a report in doubt, kFinalCoins makes the last comparison
// before the player is done.
void LoadPlayer::SendBalance(Step step) {
    LoginNetGetGetCoin data;
    data.userId = userId_;
    Api(std::string(kCoins) + "get_coin", EnvelopeBuilder::Plain(&data, userId_), false,
        [this, step](const auto& body) {
            auto answer = LoginAnswer<Json>(body);
            if (!answer.isSuccess()) return RetryLater();
            if (step == Step::kFinalCoins) {
                tally_.CoinsStored(answer.goldCoin);
                // No report is in doubt by now, so the two sums must be equal. A difference is
                // logged and the player still finishes.
                if (answer.goldCoin != expectedCoins_) {
                    engine::Log::Error("load: " + email_ + " has " + std::to_string(answer.goldCoin) +
                                       " coins stored but " + std::to_string(expectedCoins_) +
                                       " acknowledged");
                }
                return Advance(Step::kDone);
            }
            // With 120 coins expected and 30 pending, a balance of 150 means the report was stored
            // and 120 that it was not. This works because a pending amount is at least 1 and a
            // player has only one report out at a time.
            if (answer.goldCoin == expectedCoins_ + pendingCoins_) {
                // Stored although its answer was lost: acknowledged now.
                engine::Log::Info("load: a coin report of " + email_ + " whose answer was lost is stored");
                tally_.CoinsAcknowledged(pendingCoins_);
                expectedCoins_ += pendingCoins_;
                pendingCoins_ = 0;
            } else if (answer.goldCoin != expectedCoins_) {
                engine::Log::Error("load: the balance of " + email_ + " is " +
                                   std::to_string(answer.goldCoin) + ", expected " +
                                   std::to_string(expectedCoins_));
            }
            // Not stored: the same report is sent again.
            if (pendingCoins_ != 0)
                engine::Log::Info("load: a coin report of " + email_ +
                                  " whose answer was lost is not stored");
            Advance(Step::kReport);
            // Gives back the round that the repeated report will take again: from 5, the first try
            // leaves 4, this makes it 5 and the second try leaves 4.
            if (pendingCoins_ != 0 && roundsLeft_ >= 0) ++roundsLeft_;
        });
}

void LoadPlayer::SendPage() {
    // The plus sign is escaped because a bare one in a query is commonly read as a space.
    const std::string query = "/pay?amount=1.99&item_info=" + WebPayUtil::EscapeDataString("+150") +
                              "&userId=" + WebPayUtil::EscapeDataString(userId_);
    Web(query, "", [this](const auto& page) {
        checkout_ = page ? Between(*page, "name=\"checkout\" value=\"", '"') : "";
        // Nothing is paid before kConfirm, so asking for a new page is harmless to the order
        // count. Without a page the failure is already tallied and not logged again.
        if (checkout_.empty()) {
            if (page) engine::Log::Error("load: the payment page offered no checkout");
            return RetryLater();
        }
        Advance(Step::kConfirm);
    });
}

// Reads `checkout_` from the member, so it stays the same through all retries of this step.
void LoadPlayer::SendConfirm() {
    Web("/pay/confirm", "checkout=" + checkout_, [this](const auto& page) {
        const std::string order = page ? Between(*page, "Order ", '<') : "";
        if (order.empty()) {
            if (page) engine::Log::Error("load: the payment was not made: " + page->substr(0, 200));
            // The same checkout again: paying it twice makes one order.
            return RetryLater();
        }
        paid_.insert(order);
        tally_.OrderPaid(order);
        if (options_.mode != LoadOptions::Mode::kClaims) return Advance(Step::kList);
        // A claims-only run never asks for the list in its timed part, so the order number is
        // queued here for SendClaimOne.
        unclaimed_.push_back(order);
        --ordersToBuy_;
        // With --orders 20 this returns to kOpenPage 19 times, and after the twentieth order goes
        // on to kReport.
        Advance(AfterPurchase());
    });
}

// Always asks as the first installation, and so compares with the credits of that one only.
void LoadPlayer::SendList(Step step) {
    PayNetPostRewardList data;
    data.userId = std::stoi(userId_);
    data.uuid = installIds_[0];
    data.installId = installIds_[0];
    Api(std::string(kReward) + "list", EnvelopeBuilder::Plain(&data, ""), false,
        [this, step](const auto& body) {
            auto answer = PayAnswer<PayNetGetRewardList>(body);
            if (!answer.isSuccess() || !answer.dataObject) return RetryLater();
            // Filled afresh by each good list, then left alone so that a repeated claim names the
            // same orders.
            toClaim_.clear();
            for (const auto& reward : answer.dataObject->rewards) {
                if (!credited_[0].count(reward.orderId)) toClaim_.push_back(reward.orderId);
            }
            const bool final = step == Step::kFinalList;
            if (!toClaim_.empty()) return Advance(final ? Step::kFinalClaim : Step::kClaim);
            if (final) {
                // Claimed by the other installation but not credited yet: wait for a later list.
                if (Owed()) return RetryLater();
                // Reached only when the list holds nothing new and each order this player paid is
                // credited in the tally.
                return Advance(Step::kFinalCoins);
            }
            Advance(Step::kReport);
        });
}

// Both installations claim the same orders at the same time, which is how a reward handed out
// twice would show up.
void LoadPlayer::SendClaims(Step step) {
    // Shared by the two callbacks, which run after this function's locals may be gone. It starts
    // at 2 before anything is sent, so a quick first answer cannot move the step on alone.
    auto claimsLeft = std::make_shared<int>(2);
    auto anyFailed = std::make_shared<bool>(false);
    for (int installation = 0; installation < 2; ++installation) {
        PayNetPostClaim data;
        data.userId = std::stoi(userId_);
        data.rewardOrderIds = toClaim_;
        data.installId = installIds_[installation];
        Api(std::string(kReward) + "claim", EnvelopeBuilder::Plain(&data, ""), false,
            [this, step, installation, claimsLeft, anyFailed](const auto& body) {
                auto answer = PayAnswer<PayNetGetClaim>(body);
                if (answer.isSuccess() && answer.dataObject) {
                    std::vector<std::string> ids;
                    for (const auto& reward : answer.dataObject->claim_rewards) ids.push_back(reward.orderId);
                    // Credited at once, even if the other claim fails; Credit ignores the repeat
                    // after a retry.
                    Credit(installation, ids);
                } else {
                    *anyFailed = true;
                }
                if (--*claimsLeft > 0) return;
                // Both claims are sent again after a failure: each installation is answered again what it
                // claimed before, and credits it once.
                if (*anyFailed) return RetryLater();
                // The final claim goes back to the list, which decides whether anything is still
                // open.
                Advance(step == Step::kFinalClaim ? Step::kFinalList : Step::kReport);
            });
    }
}

// Used after login too, so a claims-only player starts buying before it claims.
LoadPlayer::Step LoadPlayer::AfterPurchase() const {
    return ordersToBuy_ > 0 ? Step::kOpenPage : Step::kReport;
}

void LoadPlayer::SendClaimOne() {
    if (roundsLeft_ > 0) --roundsLeft_;
    // Sends nothing and stays in this step, so the player idles until the run ends.
    if (unclaimed_.empty()) return;
    // Stays at the front until it is answered. The installation follows from the queue's length:
    // 20 left picks the first, 19 the second, and a retry changes neither.
    const std::string order = unclaimed_.front();
    // The installation stays the same while this order is sent again: only it is answered the order again.
    const int installation = static_cast<int>(unclaimed_.size() % 2);
    PayNetPostClaim data;
    data.userId = std::stoi(userId_);
    data.rewardOrderIds = {order};
    data.installId = installIds_[installation];
    Api(std::string(kReward) + "claim", EnvelopeBuilder::Plain(&data, ""), false,
        [this, installation](const auto& body) {
            auto answer = PayAnswer<PayNetGetClaim>(body);
            if (!answer.isSuccess() || !answer.dataObject) return RetryLater();
            std::vector<std::string> ids;
            for (const auto& reward : answer.dataObject->claim_rewards) ids.push_back(reward.orderId);
            Credit(installation, ids);
            // Removed after any successful answer, even one that lists no reward. Such an order
            // stays in `paid_`, and Owed holds the player in the final list until it is credited.
            unclaimed_.pop_front();
            Advance(Step::kReport);
        });
}

// Counts an order once per installation. The same order answered twice to one installation reaches
// the tally once; answered to both, it reaches the tally twice and shows as a double credit.
void LoadPlayer::Credit(int installation, const std::vector<std::string>& orderIds) {
    for (const std::string& id : orderIds) {
        if (credited_[installation].insert(id).second) tally_.Credited(id);
    }
}

// Asks the tally and not the player's own sets, so a credit to either installation settles an
// order. With nothing paid it is false.
bool LoadPlayer::Owed() const {
    return std::any_of(paid_.begin(), paid_.end(),
                       [this](const std::string& id) { return !tally_.IsCredited(id); });
}

}  // namespace load
