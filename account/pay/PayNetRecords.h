#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "account/api/JsonCodec.h"
#include "account/api/LoginNetRequestData.h"

namespace UserLogin {

// Payloads and answers of the reward service (member names are the JSON names). `installId` and `claimed`
// are this client's additions: a service that does not know them ignores the one and never sends the other.

struct PayNetPostRewardList : LoginNetRequestDataBase {
    static constexpr const char* TypeName = "PayNetPostRewardList";
    std::string uuid;
    int32_t userId = 0;
    std::string installId;  // shows this installation the orders it claimed lately
    void Write(Json& out) const {
        LoginNetRequestDataBase::Write(out);
        out["uuid"] = uuid;
        out["userId"] = userId;
        out["installId"] = installId;
    }
    void Read(JsonIn& in) {
        LoginNetRequestDataBase::Read(in);
        in.Get("uuid", uuid).Get("userId", userId).Get("installId", installId);
    }
};

struct PayNetPostClaim : LoginNetRequestDataBase {
    static constexpr const char* TypeName = "PayNetPostClaim";
    std::vector<std::string> rewardOrderIds;
    int32_t userId = 0;
    std::string installId;  // the claimer, answered again for its own claims
    void Write(Json& out) const {
        LoginNetRequestDataBase::Write(out);
        out["rewardOrderIds"] = JsonCodec<std::vector<std::string>>::Write(rewardOrderIds);
        out["userId"] = userId;
        out["installId"] = installId;
    }
    void Read(JsonIn& in) {
        LoginNetRequestDataBase::Read(in);
        in.Get("rewardOrderIds", rewardOrderIds).Get("userId", userId).Get("installId", installId);
    }
};

struct PayNetReward {
    static constexpr const char* TypeName = "PayNetReward";
    float amount = 0;
    int32_t itemType = 0;
    int32_t itemCount = 0;
    std::string orderId;
    bool claimed = false;  // listed although claimed already (by this installation)
    void Read(JsonIn& in) {
        in.Get("amount", amount)
            .Get("itemType", itemType)
            .Get("itemCount", itemCount)
            .Get("orderId", orderId);
        in.Get("claimed", claimed);
    }
    void Write(Json& out) const {
        out["amount"] = amount;
        out["itemType"] = itemType;
        out["itemCount"] = itemCount;
        out["orderId"] = orderId;
        out["claimed"] = claimed;
    }
};

struct PayNetGetRewardList {
    static constexpr const char* TypeName = "PayNetGetRewardList";
    std::vector<PayNetReward> rewards;
    void Read(JsonIn& in) { in.Get("rewards", rewards); }
    void Write(Json& out) const { out["rewards"] = JsonCodec<std::vector<PayNetReward>>::Write(rewards); }
};

struct PayNetGetClaim {
    static constexpr const char* TypeName = "PayNetGetClaim";
    std::vector<PayNetReward> claim_rewards;
    float rewardTotal = 0;
    void Read(JsonIn& in) { in.Get("claim_rewards", claim_rewards).Get("rewardTotal", rewardTotal); }
    void Write(Json& out) const {
        out["claim_rewards"] = JsonCodec<std::vector<PayNetReward>>::Write(claim_rewards);
        out["rewardTotal"] = rewardTotal;
    }
};

}  // namespace UserLogin
