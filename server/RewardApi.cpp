/*
 * Answers the listing and the claiming of paid orders. Both operations check the user first and
 * the installation id second, Claim then checks the order ids, and the store is asked for orders
 * last. Results are turned into JSON and leave through Encrypted, refusals through Refused with
 * null data. Nothing is remembered between calls; what was claimed, and by which installation, is
 * known to the store.
 */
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

json RewardApi::ListedJson(const RewardStore::Reward& reward) {
    json entry = RewardJson(reward);
    entry["claimed"] = reward.claimed;
    // An unclaimed entry has no claimedAt member at all, rather than a zero.
    if (reward.claimed) entry["claimedAt"] = reward.claimedAt;
    return entry;
}

json RewardApi::Encrypted(const json& data) const {
    auto text = codec_.EncryptData(data);
    if (!text) return Refused(RC::kServerError, "The server could not complete the request.");
    // Just the data member is encrypted; code, message and timestamp stay readable, so a client
    // can recognise a refusal before it decrypts anything.
    return EnvelopeCodec::Answer(RC::kOk, "success", *text, clock_.NowMs());
}

json RewardApi::Refused(int code, std::string_view message) const {
    return EnvelopeCodec::Answer(code, message, nullptr, clock_.NowMs());
}

std::optional<std::int64_t> RewardApi::KnownUser(const json& payload) {
    // Either spelling of the member is accepted, as a number or as decimal text, but the id counts
    // only if the account exists.
    auto userId = PayloadFields::Id(payload, {"userId", "user_id"});
    if (!userId || !accounts_.FindUser(*userId)) return std::nullopt;
    return userId;
}

std::optional<std::string> RewardApi::InstallId(const json& payload) {
    auto member = payload.find("installId");
    // Absent and null both become "", which the store takes as a client without a named
    // installation. An empty optional is kept for a bad value, which the callers refuse.
    if (member == payload.end() || member->is_null()) return std::string();
    if (!member->is_string() || member->get_ref<const std::string&>().size() > kMaxInstallIdLength) {
        return std::nullopt;
    }
    return member->get<std::string>();
}

json RewardApi::List(const json& payload) {
    auto userId = KnownUser(payload);
    if (!userId) return Refused(RC::kUnknownUser, "Unknown user: sign in again.");
    auto installId = InstallId(payload);
    if (!installId)
        return Refused(RC::kMalformedRequest, "installId must be a text of at most 64 characters.");
    json rewards = json::array();
    for (const auto& reward : rewards_.Listed(*userId, *installId, kMaxRewardsPerAnswer))
        rewards.push_back(ListedJson(reward));
    return Encrypted(json{{"rewards", std::move(rewards)}});
}

json RewardApi::Claim(const json& payload) {
    auto userId = KnownUser(payload);
    if (!userId) return Refused(RC::kUnknownUser, "Unknown user: sign in again.");
    auto installId = InstallId(payload);
    if (!installId)
        return Refused(RC::kMalformedRequest, "installId must be a text of at most 64 characters.");
    auto ids = payload.find("rewardOrderIds");
    if (ids == payload.end() || !ids->is_array() || ids->empty() || ids->size() > kMaxRewardsPerAnswer) {
        return Refused(RC::kMalformedRequest, "rewardOrderIds must list 1 to 100 order ids.");
    }
    std::vector<std::string> orderIds;
    for (const auto& id : *ids) {
        // One entry that is not text refuses the whole request, before the store has marked
        // anything.
        if (!id.is_string()) return Refused(RC::kMalformedRequest, "rewardOrderIds must be texts.");
        orderIds.push_back(id.get<std::string>());
    }
    auto result = rewards_.Claim(*userId, *installId, orderIds);
    if (!result.status.ok()) return Refused(result.status.code, result.status.message);
    json claimed = json::array();
    // The total includes orders that are answered again, so it matches the list sent: 150 and 300
    // coins give 450 even if one was claimed earlier.
    double total = 0.0;
    for (const auto& reward : result.claimed) {
        claimed.push_back(RewardJson(reward));
        total += static_cast<double>(reward.itemCount);
    }
    if (!result.claimed.empty()) {
        // The claimed list holds new and repeated orders together. With 3 in the list and 1 newly
        // claimed, 2 were answered again.
        const size_t again = result.claimed.size() - static_cast<size_t>(result.newlyClaimed);
        engine::Log::Info("reward/claim: user " + std::to_string(*userId) + " claimed " +
                          std::to_string(result.newlyClaimed) + " order(s)" +
                          (again ? ", " + std::to_string(again) + " answered again" : std::string()));
    }
    // The claim is already stored here. If the encryption fails the client gets an error, and a
    // repeated claim with the same non-empty installId returns these orders again.
    return Encrypted(json{{"claim_rewards", std::move(claimed)}, {"rewardTotal", total}});
}

}  // namespace server
