#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/api/EncryptionData.h"
#include "account/api/EnvelopeBuilder.h"
#include "account/api/JsonCodec.h"
#include "account/api/LoginNetType.h"
#include "account/api/ResponseDecoder.h"
#include "account/pay/CreditedOrders.h"
#include "account/pay/PayNetRecords.h"
#include "engine/core/Component.h"
#include "sdk/bridge/ParamConfigs.h"

namespace engine {
class HttpOperation;
}

namespace UserLogin {

// The web payment: the coin packs on sale, the hosted payment page's address for a pack, and, while an
// account is signed in, the reward polling that claims paid orders and credits their coins. It is the
// pay client of the API (its own copy of the transport, with the differences of the pay client) and
// lives on the persistent scene object "WebPayObject".
class WebPayManager : public engine::Component {
  public:
    using EncryptionData = UserLogin::EncryptionData;
    using ResponseHandler = std::function<void(std::optional<std::string>)>;
    using PayOk = std::function<void(int32_t goodsId, int32_t rewardCount)>;

    static constexpr const char* ObjectName = "WebPayObject";
    static constexpr const char* WebRechargeTimer = "WebRechargeTimer";
    static constexpr float PollSeconds = 5.0f;

    // One coin pack. The price is given in US dollars and kept in the display currency.
    struct ShopGoodItem {
        int32_t type = 0;  // 0 = coin pack
        int32_t id = 0;
        int32_t rewardCount = 0;  // coins granted; -1 = unlimited ("∞")
        std::string iconName;
        std::string iconUrl;
        double price = 0;
        ShopGoodItem(int32_t type, int32_t id, int32_t rewardCount, double usd, std::string iconName,
                     std::string iconUrl);
    };

    // The reward service's answer (no coin member).
    template <class T>
    struct NetResponseData {
        using DataType = T;
        Json data;
        std::optional<T> dataObject;
        int32_t code = -1;
        std::string description;
        std::string message;
        int64_t timestamp = 0;
        bool isSuccess() const { return code == 200; }
        void ReadMembers(JsonIn& in) {
            in.Get("code", code)
                .Get("description", description)
                .Get("message", message)
                .Get("timestamp", timestamp);
        }
    };

    // The one instance, created on first use with its object (a World must be running).
    static WebPayManager& Instance();
    static WebPayManager* InstanceIfAny();

    WebPayManager();

    const std::vector<ShopGoodItem>& goodItems();
    const ShopGoodItem* GetGoodsItem(int32_t goodsId);
    double GetPrice(int32_t id);
    // Prepares the payment of a pack, opens the hosted page in the system browser and shows the player
    // the wait for it (with the address to copy when no browser opened). Answers the address, or "" when
    // nothing was prepared (unknown pack, the pay waiting dialog shown, nobody to pay for).
    std::string RequestPay(int32_t goodsId, PayOk onPayOk);
    std::string RequestPay(const ShopGoodItem& good, PayOk onPayOk);
    // The payment page's address for a pack, as RequestPay opens it.
    std::string PayAddress(const ShopGoodItem& good) const;

    void StartCheckWebRecharge(bool atOnce);
    void StopCheckWebRecharge();
    void RequestRewardList();
    void RequestClaim(const std::vector<std::string>& ids);
    // What a poll and a claim do with the service's answer. A claimed order is credited only when this
    // installation has not credited it before (CreditedOrders), so answering a claim twice credits it once.
    void OnRewardListResponse(const std::optional<std::string>& bytes);
    void OnClaimResponse(const std::optional<std::string>& bytes);
    // The listed orders a poll claims: all but those credited here already. A listed order marked claimed
    // that is not among them is one whose claim answer never arrived, and is claimed again.
    static std::vector<std::string> OrdersToClaim(const std::vector<PayNetReward>& rewards,
                                                  const CreditedOrders& credited);

    bool IsReleasePay() const;
    static bool IsRUS();
    static double ToCurrencyWithUSD(double usd);
    static std::string CurrencySymbol();
    static std::string Refund_url();
    static void Jump2Refund();
    static std::string CountToStr(int32_t count);
    static std::string Reward_URL();
    static const sdk::bridge::ParamConfigs& GetParamConfigs();

    // --- the pay client's API machinery ---
    template <class T>
    EncryptionData RequestDataToJson(const T* payload) const {
        // The pay client never names the user in "user_id"; its payloads carry "userId".
        return EnvelopeBuilder::Plain(payload, std::string());
    }
    EncryptionData RequestDataToJson(std::map<std::string, Json> map) const;
    void DoSendRequest(PayNetType netType, EncryptionData data, ResponseHandler onResponse,
                       bool requestingTips);
    // Seals `param` at send time and always sends the four "s-encode" headers.
    void DoSendRequest(const std::string& url, std::map<std::string, Json> param, ResponseHandler onResponse,
                       bool requestingTips);
    template <class T>
    static NetResponseData<T> ByteToResponseData(const std::optional<std::string>& bytes) {
        return ResponseDecoder::ByteToResponseData<NetResponseData<T>>(bytes, ApiClient::Pay);
    }
    template <class T>
    static DecryptResult<T> DecryptData(const Json& data) {
        return ResponseDecoder::DecryptData<T>(data, ApiClient::Pay);
    }
    // The device header with every value as text, except null, which stays null.
    std::map<std::string, Json> GetBasicDict() const;
    const std::string& UrlOf(PayNetType netType) const;

    // The pay client's waiting dialog.
    void ShowRequestingTips();
    void HideRequestingTips();
    bool isRequesting() const { return isRequesting_; }
    int32_t payGoodsId() const { return _payGoodsId; }

    void OnDestroy() override;

  private:
    struct SendProfile;
    void Send(const std::string& url, const EncryptionData& data, const SendProfile& profile,
              ResponseHandler onResponse, bool requestingTips);
    // The login id as the reward service's userId; nothing (logged) when it is not a 32-bit integer.
    std::optional<int32_t> RewardUserId(const char* what) const;
    void CreditCoins(int32_t coins);
    void RewardGoodsItem();
    void LogConfiguration() const;

    int32_t _payGoodsId = 0;
    PayOk _onPayOk;
    bool isRequesting_ = false;
    bool _requestingTips = false;
    std::optional<std::vector<ShopGoodItem>> _goodItems;
    std::map<PayNetType, std::string> _urls;
    std::vector<std::shared_ptr<engine::HttpOperation>> inFlight_;
};

}  // namespace UserLogin
