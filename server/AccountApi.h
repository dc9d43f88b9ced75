#pragma once
#include <nlohmann/json.hpp>

#include "server/AccountStore.h"
#include "server/RewardStore.h"
#include "server/SecureCodeOutbox.h"
#include "server/ServerClock.h"
#include "server/Status.h"

namespace server {

// The account endpoints: each takes the decoded payload and gives the whole answer
// {code, message, description, timestamp, data}, with `data` as a JSON object (or true) that the account
// client reads directly.
class AccountApi {
  public:
    AccountApi(AccountStore& accounts, RewardStore& rewards, SecureCodeOutbox& outbox,
               const ServerClock& clock)
        : accounts_(accounts), rewards_(rewards), outbox_(outbox), clock_(clock) {}

    nlohmann::json Register(const nlohmann::json& payload);
    nlohmann::json Login(const nlohmann::json& payload);
    nlohmann::json Logout(const nlohmann::json& payload);
    nlohmann::json RefreshToken(const nlohmann::json& payload);
    nlohmann::json ResetPassword(const nlohmann::json& payload);
    nlohmann::json FindPassword(const nlohmann::json& payload);
    nlohmann::json VisitorLogin(const nlohmann::json& payload);
    nlohmann::json DeleteAccount(const nlohmann::json& payload);
    nlohmann::json GetCoin(const nlohmann::json& payload);
    nlohmann::json AddCoin(const nlohmann::json& payload);

  private:
    nlohmann::json Ok(nlohmann::json data) const;
    nlohmann::json Refused(const Status& status) const;
    nlohmann::json CoinAnswer(const AccountStore::CoinResult& result, std::int64_t userId) const;

    AccountStore& accounts_;
    RewardStore& rewards_;
    SecureCodeOutbox& outbox_;
    const ServerClock& clock_;
};

}  // namespace server
