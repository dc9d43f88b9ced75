#include "server/RewardApi.h"

#include "engine/core/Log.h"
#include "server/PayloadFields.h"

namespace server {

using nlohmann::json;
namespace RC = ResultCodes;

json RewardApi::RewardJson(const RewardStore::Reward& reward) {
    return json{{"amount", reward.amount},
                {"itemType", reward.itemType},
                {"itemCount", reward.itemCount},
                {"orderId", reward.orderId}};
}

json RewardApi::Encrypted(const json& data) const {
    auto text = codec_.EncryptData(data);
    if (!text) return Refused(RC::kServerError, "The server could not complete the request.");
    return EnvelopeCodec::Answer(RC::kOk, "success", *text, clock_.NowMs());
}

json RewardApi::Refused(int code, std::string_view message) const {
    return EnvelopeCodec::Answer(code, message, nullptr, clock_.NowMs());
}

std::optional<std::int64_t> RewardApi::KnownUser(const json& payload) {
    auto userId = PayloadFields::Id(payload, {"userId", "user_id"});
    if (!userId || !accounts_.FindUser(*userId)) return std::nullopt;
    return userId;
}

json RewardApi::List(const json& payload) {
    auto userId = KnownUser(payload);
    if (!userId) return Refused(RC::kUnknownUser, "Unknown user: sign in again.");
    json rewards = json::array();
    for (const auto& reward : rewards_.Unclaimed(*userId, kMaxRewardsPerAnswer)) rewards.push_back(RewardJson(reward));
    return Encrypted(json{{"rewards", std::move(rewards)}});
}

json RewardApi::Claim(const json& payload) {
    auto userId = KnownUser(payload);
    if (!userId) return Refused(RC::kUnknownUser, "Unknown user: sign in again.");
    auto ids = payload.find("rewardOrderIds");
    if (ids == payload.end() || !ids->is_array() || ids->empty() || ids->size() > kMaxRewardsPerAnswer) {
        return Refused(RC::kMalformedRequest, "rewardOrderIds must list 1 to 100 order ids.");
    }
    std::vector<std::string> orderIds;
    for (const auto& id : *ids) {
        if (!id.is_string()) return Refused(RC::kMalformedRequest, "rewardOrderIds must be texts.");
        orderIds.push_back(id.get<std::string>());
    }
    auto result = rewards_.Claim(*userId, orderIds);
    if (!result.status.ok()) return Refused(result.status.code, result.status.message);
    json claimed = json::array();
    double total = 0.0;
    for (const auto& reward : result.claimed) {
        claimed.push_back(RewardJson(reward));
        total += static_cast<double>(reward.itemCount);
    }
    if (!result.claimed.empty()) {
        engine::Log::Info("reward/claim: user " + std::to_string(*userId) + " claimed " +
                          std::to_string(result.claimed.size()) + " order(s)");
    }
    return Encrypted(json{{"claim_rewards", std::move(claimed)}, {"rewardTotal", total}});
}

}  // namespace server
