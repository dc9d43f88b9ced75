#pragma once
#include <nlohmann/json.hpp>

#include "server/AccountStore.h"
#include "server/EnvelopeCodec.h"
#include "server/RewardStore.h"
#include "server/ServerClock.h"

namespace server {

// The reward service: the list of a user's paid orders and their claim. Its answers carry `data` as
// AES-encrypted text (the response key and IV), which the pay client decrypts. A client may name its
// installation ("installId"): it is then shown, marked "claimed", the orders it claimed lately and may claim
// them again with the same answer, which is how it recovers a claim whose answer it never received.
class RewardApi {
  public:
    static constexpr int kMaxRewardsPerAnswer = 100;
    static constexpr size_t kMaxInstallIdLength = 64;

    RewardApi(AccountStore& accounts, RewardStore& rewards, const EnvelopeCodec& codec,
              const ServerClock& clock)
        : accounts_(accounts), rewards_(rewards), codec_(codec), clock_(clock) {}

    nlohmann::json List(const nlohmann::json& payload);
    nlohmann::json Claim(const nlohmann::json& payload);

    static nlohmann::json RewardJson(const RewardStore::Reward& reward);
    // A list entry: the reward with "claimed" and, for a claimed one, "claimedAt" (Unix seconds).
    static nlohmann::json ListedJson(const RewardStore::Reward& reward);

  private:
    nlohmann::json Encrypted(const nlohmann::json& data) const;
    nlohmann::json Refused(int code, std::string_view message) const;
    std::optional<std::int64_t> KnownUser(const nlohmann::json& payload);
    // The payload's "installId" ("" when absent); nothing when it is not a short text.
    static std::optional<std::string> InstallId(const nlohmann::json& payload);

    AccountStore& accounts_;
    RewardStore& rewards_;
    const EnvelopeCodec& codec_;
    const ServerClock& clock_;
};

}  // namespace server
