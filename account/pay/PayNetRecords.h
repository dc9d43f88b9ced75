#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "account/api/JsonCodec.h"
#include "account/api/LoginNetRequestData.h"

namespace UserLogin {

// Payloads and answers of the reward service (member names are the JSON names).

struct PayNetPostRewardList : LoginNetRequestDataBase {
    static constexpr const char* TypeName = "PayNetPostRewardList";
    std::string uuid;
    int32_t userId = 0;
    void Write(Json& out) const {
        LoginNetRequestDataBase::Write(out);
        out["uuid"] = uuid;
        out["userId"] = userId;
    }
    void Read(JsonIn& in) {
        LoginNetRequestDataBase::Read(in);
        in.Get("uuid", uuid).Get("userId", userId);
    }
};

struct PayNetPostClaim : LoginNetRequestDataBase {
    static constexpr const char* TypeName = "PayNetPostClaim";
    std::vector<std::string> rewardOrderIds;
    int32_t userId = 0;
    void Write(Json& out) const {
        LoginNetRequestDataBase::Write(out);
        out["rewardOrderIds"] = JsonCodec<std::vector<std::string>>::Write(rewardOrderIds);
        out["userId"] = userId;
    }
    void Read(JsonIn& in) {
        LoginNetRequestDataBase::Read(in);
        in.Get("rewardOrderIds", rewardOrderIds).Get("userId", userId);
    }
};

struct PayNetReward {
    static constexpr const char* TypeName = "PayNetReward";
    float amount = 0;
    int32_t itemType = 0;
    int32_t itemCount = 0;
    std::string orderId;
    void Read(JsonIn& in) {
        in.Get("amount", amount).Get("itemType", itemType).Get("itemCount", itemCount).Get("orderId", orderId);
    }
    void Write(Json& out) const {
        out["amount"] = amount;
        out["itemType"] = itemType;
        out["itemCount"] = itemCount;
        out["orderId"] = orderId;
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
