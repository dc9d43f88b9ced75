#pragma once
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "account/api/JsonCodec.h"
#include "account/api/LoginNetRequestData.h"

namespace UserLogin {

// Payloads and answers of the reward service (member names are the JSON names, written in the order
// listed). `installId` and `claimed` are this client's additions: a service that does not know them
// ignores the one and never sends the other.

struct PayNetPostRewardList : LoginNetRequestDataBase {
    static constexpr const char* TypeName = "PayNetPostRewardList";
    std::string uuid;
    int32_t userId = 0;
    std::string installId;  // shows this installation the orders it claimed lately
    static constexpr auto Fields() {
        return std::tuple_cat(LoginNetRequestDataBase::Fields(),
                              std::tuple{JsonField{"uuid", &PayNetPostRewardList::uuid},
                                         JsonField{"userId", &PayNetPostRewardList::userId},
                                         JsonField{"installId", &PayNetPostRewardList::installId}});
    }
};

struct PayNetPostClaim : LoginNetRequestDataBase {
    static constexpr const char* TypeName = "PayNetPostClaim";
    std::vector<std::string> rewardOrderIds;
    int32_t userId = 0;
    std::string installId;  // the claimer, answered again for its own claims
    static constexpr auto Fields() {
        return std::tuple_cat(LoginNetRequestDataBase::Fields(),
                              std::tuple{JsonField{"rewardOrderIds", &PayNetPostClaim::rewardOrderIds},
                                         JsonField{"userId", &PayNetPostClaim::userId},
                                         JsonField{"installId", &PayNetPostClaim::installId}});
    }
};

struct PayNetReward {
    static constexpr const char* TypeName = "PayNetReward";
    float amount = 0;
    int32_t itemType = 0;
    int32_t itemCount = 0;
    std::string orderId;
    bool claimed = false;  // listed although claimed already (by this installation)
    static constexpr auto Fields() {
        return std::tuple{
            JsonField{"amount", &PayNetReward::amount}, JsonField{"itemType", &PayNetReward::itemType},
            JsonField{"itemCount", &PayNetReward::itemCount}, JsonField{"orderId", &PayNetReward::orderId},
            JsonField{"claimed", &PayNetReward::claimed}};
    }
};

struct PayNetGetRewardList {
    static constexpr const char* TypeName = "PayNetGetRewardList";
    std::vector<PayNetReward> rewards;
    static constexpr auto Fields() { return std::tuple{JsonField{"rewards", &PayNetGetRewardList::rewards}}; }
};

struct PayNetGetClaim {
    static constexpr const char* TypeName = "PayNetGetClaim";
    std::vector<PayNetReward> claim_rewards;
    float rewardTotal = 0;
    static constexpr auto Fields() {
        return std::tuple{JsonField{"claim_rewards", &PayNetGetClaim::claim_rewards},
                          JsonField{"rewardTotal", &PayNetGetClaim::rewardTotal}};
    }
};

}  // namespace UserLogin
