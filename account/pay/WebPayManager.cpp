/*
 * Sells coin packs through a hosted web page and turns paid orders into coins. A purchase runs
 * from RequestPay through PayAddress to the system browser; its coins arrive separately, through
 * polling. StartCheckWebRecharge keeps a timer that asks for the reward list, OrdersToClaim picks
 * the orders not yet credited here, RequestClaim claims them and OnClaimResponse credits the
 * coins. CreditedOrders is the shared record against double credits, so it is consulted before a
 * claim and written before a credit. Requests go through Send, which keeps them in inFlight_ for
 * OnDestroy to abort.
 */
#include "account/pay/WebPayManager.h"

#include <charconv>
#include <cmath>

#include "account/api/ApiConfig.h"
#include "account/api/ApiTransport.h"
#include "account/api/LogMask.h"
#include "account/pay/CoinBalance.h"
#include "account/pay/ShopCoinHooks.h"
#include "account/pay/WebPayUtil.h"
#include "account/session/LoginNetManager.h"
#include "account/ui/LoginUIManager.h"
#include "account/ui/LoginUiHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/platform/Application.h"
#include "engine/platform/Http.h"
#include "engine/platform/Preferences.h"
#include "framework/timer/STimer.h"
#include "sdk/facade/Sdk.h"
#include "sdk/facade/Util.h"

namespace UserLogin {
namespace {

// A function-local static, so the reference is built on first use and does not depend on the
// initialisation order of other globals.
engine::Ref<WebPayManager>& InstanceRef() {
    static engine::Ref<WebPayManager> instance;
    return instance;
}

void LogWebPay(const std::string& text) {
    if (sdk::Util::IsLog) engine::Log::Info("WebPay: " + text);
}

// A price as the payment page reads it: "1.99", "199", never with a decimal comma.
std::string PriceText(double price) {
    // to_chars ignores the locale and writes the shortest text that reads back as the same double,
    // so 1.99 stays "1.99" and 199.0 becomes "199". It adds no terminator, hence the string is
    // built from the end pointer.
    char text[64];
    auto [end, error] = std::to_chars(text, text + sizeof text, price);
    return error == std::errc{} ? std::string(text, end) : std::string("0");
}

}  // namespace

// The three senders of the pay client differ only in these.
struct WebPayManager::SendProfile {
    const char* requestLogPrefix;  // nullptr: no request line
    const char* okPrefix;
    const char* failedPrefix;
    // Passed on to ApiTransport::Post; true only for the overload that takes a URL and a map.
    bool alwaysSealHeaders;
};

// The dollar amount is converted once, here, and not kept: price is already in the display
// currency and must not be converted again.
WebPayManager::ShopGoodItem::ShopGoodItem(int32_t type, int32_t id, int32_t rewardCount, double usd,
                                          std::string iconName, std::string iconUrl)
    : type(type),
      id(id),
      rewardCount(rewardCount),
      iconName(std::move(iconName)),
      iconUrl(std::move(iconUrl)),
      price(ToCurrencyWithUSD(usd)) {}

// Creates the component when the stored reference yields none. DontDestroyOnLoad keeps its object
// across scene changes, so polling and running requests survive them.
WebPayManager& WebPayManager::Instance() {
    if (WebPayManager* pay = InstanceRef().get()) return *pay;
    engine::GameObject* object = engine::GameObject::Create(ObjectName);
    engine::Object::DontDestroyOnLoad(object);
    WebPayManager* pay = object->AddComponent<WebPayManager>();
    InstanceRef() = pay;
    return *pay;
}

// Never creates the object, so it suits callers that must not bring the pay client to life; the
// result may be null.
WebPayManager* WebPayManager::InstanceIfAny() {
    return InstanceRef().get();
}

WebPayManager::WebPayManager() {
    const std::string reward = Reward_URL();
    // Both addresses are fixed at construction, so the base URL has to be settled before the first
    // Instance() call.
    _urls = {{PayNetType::RewardList, reward + "list"}, {PayNetType::Claim, reward + "claim"}};
}

// The completion callbacks made in Send hold a raw this, so requests still running are aborted
// before the component goes. The waiting dialog and the named timer live outside this object and
// have to be taken away explicitly.
void WebPayManager::OnDestroy() {
    for (auto& operation : inFlight_) operation->Abort();
    inFlight_.clear();
    HideRequestingTips();
    StopCheckWebRecharge();
}

const sdk::bridge::ParamConfigs& WebPayManager::GetParamConfigs() {
    return ApiConfig::GetParamConfigs();
}

std::string WebPayManager::Reward_URL() {
    return ApiConfig::BaseUrl() + "/hpay/reward/";
}

const std::string& WebPayManager::UrlOf(PayNetType netType) const {
    // Static because the function returns a reference: an unknown type gets a lasting empty string
    // instead of a dangling one.
    static const std::string none;
    auto it = _urls.find(netType);
    return it == _urls.end() ? none : it->second;
}

// --- goods and prices ---

const std::vector<WebPayManager::ShopGoodItem>& WebPayManager::goodItems() {
    // Built on first use, because each price depends on the configured currency at that moment.
    // The list is then kept for the manager's lifetime: a later currency change does not reprice
    // it, and pointers from GetGoodsItem stay valid as long as the manager does.
    if (!_goodItems) {
        _goodItems = std::vector<ShopGoodItem>{
            {0, 21, 150, 1.99, "ic_moeny", "ui://UserLogin/内购商品_g_1"},
            {0, 22, 250, 4.99, "ic_moeny", "ui://UserLogin/内购商品_g_2"},
            {0, 23, 500, 9.99, "ic_moeny", "ui://UserLogin/内购商品_g_3"},
            {0, 24, 1000, 14.99, "ic_moeny", "ui://UserLogin/内购商品_g_4"},
            {0, 25, 2200, 19.99, "ic_moeny", "ui://UserLogin/内购商品_g_5"},
            {0, 26, 5000, 29.99, "ic_moeny", "ui://UserLogin/内购商品_g_6"},
        };
    }
    return *_goodItems;
}

const WebPayManager::ShopGoodItem* WebPayManager::GetGoodsItem(int32_t goodsId) {
    for (const ShopGoodItem& item : goodItems())
        if (item.id == goodsId) return &item;
    return nullptr;
}

// An unknown id gives 0.0, which is not a real price; use GetGoodsItem to tell the cases apart.
double WebPayManager::GetPrice(int32_t id) {
    const ShopGoodItem* item = GetGoodsItem(id);
    return item ? item->price : 0.0;
}

// Release mode makes RequestPay insist on a live user id and PayAddress send it; otherwise the
// login id or "test" is used.
bool WebPayManager::IsReleasePay() const {
    return GetParamConfigs().is_syn_release == 1;
}

bool WebPayManager::IsRUS() {
    return GetParamConfigs().h5_currency == "RUS";
}

double WebPayManager::ToCurrencyWithUSD(double usd) {
    if (!IsRUS()) return usd;
    // In effect usd * 100 rounded down to a whole number. The 0.001 lifts products that floating
    // point leaves just below an integer: 1.99 gives about 19900, then 19900.001 * 0.01 =
    // 199.00001, and floor yields 199. Without it, 19899.999… would end as 198.
    return std::floor((usd * 10000 + 0.001) * 0.01);
}

std::string WebPayManager::CurrencySymbol() {
    return IsRUS() ? "₽" : "$";
}

std::string WebPayManager::Refund_url() {
    return GetParamConfigs().refund_url;
}

void WebPayManager::Jump2Refund() {
    engine::Application::OpenURL(Refund_url());
}

// -1 is the marker for an unlimited count; other values are printed as they are, so 150 gives
// "150".
std::string WebPayManager::CountToStr(int32_t count) {
    return count == -1 ? "∞" : std::to_string(count);
}

// --- the payment page ---

void WebPayManager::LogConfiguration() const {
    // Leaves before the JSON is built, so the dump costs nothing while logging is off.
    if (!sdk::Util::IsLog) return;
    const sdk::bridge::ParamConfigs& c = GetParamConfigs();
    Json config = {{"h5_url", c.h5_url},
                   {"h5_source_url", c.h5_source_url},
                   {"mail", c.mail},
                   {"privacy_url", c.privacy_url},
                   {"h5_pay_channel", c.h5_pay_channel},
                   {"h5_tss_url", c.h5_tss_url},
                   {"h5_currency", c.h5_currency},
                   {"refund_url", c.refund_url},
                   {"is_syn_release", c.is_syn_release}};
    LogWebPay(config.dump());
}

// Builds the address without changing any state. With dollars configured, pack 21 yields amount
// 1.99 and item_info "+150" before escaping. Escaping matters for that plus sign, which a query
// parser may read as a space, and for links and mail addresses that contain "&" or "=".
std::string WebPayManager::PayAddress(const ShopGoodItem& good) const {
    const sdk::bridge::ParamConfigs& c = GetParamConfigs();
    std::string userId;
    if (IsReleasePay()) {
        if (LoginNetManager* client = LoginNetManager::InstanceIfAny()) userId = client->liveUserId();
    } else {
        LoginNetManager* client = LoginNetManager::InstanceIfAny();
        // Outside release mode a missing client or an empty login id falls back to "test", so the
        // page can be opened without signing in.
        userId = client && !client->loginId().empty() ? client->loginId() : "test";
    }
    std::vector<std::pair<std::string, std::string>> pairs = {
        {"amount", PriceText(good.price)},
        {"payChannel", c.h5_pay_channel},
        {"sourceLink", c.h5_source_url},
        {"contactUsEmail", c.mail},
        {"policy", c.privacy_url},
        {"item_path", "MiniMart"},
        {"item_id", good.iconName},
        {"item_info", "+" + CountToStr(good.rewardCount)},
        {"userId", userId},
    };
    std::string query;
    for (const auto& [key, value] : pairs) query += key + "=" + WebPayUtil::EscapeDataString(value) + "&";
    // The service base goes as it is: the page reads it back with GetParameterTssUrl.
    query += "host=" + c.h5_tss_url;
    // Left out entirely when not configured, so the page never receives an empty currency.
    if (!c.h5_currency.empty()) query += "&currency=" + WebPayUtil::EscapeDataString(c.h5_currency);
    return c.h5_url + "?" + query;
}

// An id that is not in the pack list answers "" and drops the callback without opening anything.
std::string WebPayManager::RequestPay(int32_t goodsId, PayOk onPayOk) {
    const ShopGoodItem* good = GetGoodsItem(goodsId);
    if (!good) return "";
    return RequestPay(*good, std::move(onPayOk));
}

std::string WebPayManager::RequestPay(const ShopGoodItem& good, PayOk onPayOk) {
    // Only a request the player waits for (its waiting dialog shown) holds a purchase back; the reward
    // polling runs every few seconds in the background and must not swallow a click on "Buy".
    if (_requestingTips) return "";
    // Checked before any state is stored, so a refused purchase leaves the previous pack id and
    // callback untouched.
    if (IsReleasePay()) {
        LoginNetManager* client = LoginNetManager::InstanceIfAny();
        if (!client || client->liveUserId().empty()) {
            // A payment for nobody could never be claimed: ask the player to sign in first.
            engine::Log::Warning("WebPayManager: no live user id; the payment needs a signed-in account");
            LoginUIManager::CheckValidBuy();
            return "";
        }
    }
    _onPayOk = std::move(onPayOk);
    _payGoodsId = good.id;
    LogConfiguration();
    std::string address = PayAddress(good);
    LogWebPay("请求支付, 商品ID:" + std::to_string(good.id) + ", url:" + address);
    const bool opened = engine::Application::OpenURL(address);
    if (!opened)
        engine::Log::Error("WebPayManager: no browser could open the payment page of pack " +
                           std::to_string(good.id) + "; its address is shown to copy");
    // Shown in both cases: the flag lets the dialog choose between waiting for the browser and
    // offering the address. The address is returned even when no browser opened.
    LoginUiHooks::Current().ShowPayInBrowser(address, opened);
    return address;
}

void WebPayManager::RewardGoodsItem() {
    const ShopGoodItem* good = _payGoodsId != 0 ? GetGoodsItem(_payGoodsId) : nullptr;
    if (good && good->type == 0 && _onPayOk) _onPayOk(good->id, good->rewardCount);
    _payGoodsId = 0;
    _onPayOk = nullptr;
}

// --- reward polling ---

void WebPayManager::StartCheckWebRecharge(bool atOnce) {
    LoginNetManager* client = LoginNetManager::InstanceIfAny();
    if (!client || !client->isLogin()) return;
    if (atOnce) RequestRewardList();
    if (!STimer::HasTimer(WebRechargeTimer)) {
        // The timer callback holds a Ref and tests it on every tick, instead of trusting a raw
        // this that could be gone.
        engine::Ref<WebPayManager> self(this);
        STimer::SetTimer(
            PollSeconds,
            [self] {
                if (WebPayManager* pay = self.get()) pay->RequestRewardList();
            },
            WebRechargeTimer, STimer::Unlimited);
    }
}

void WebPayManager::StopCheckWebRecharge() {
    STimer::RemoveTimer(WebRechargeTimer);
}

// The reward service takes a number while the login id is text, so "12345" becomes 12345 and
// "guest" gives nullopt. A missing client counts as an empty id. The what text only names the
// skipped step in the log.
std::optional<int32_t> WebPayManager::RewardUserId(const char* what) const {
    LoginNetManager* client = LoginNetManager::InstanceIfAny();
    const std::string loginId = client ? client->loginId() : std::string();
    int32_t userId = 0;
    if (!engine::NumberText::Parse(loginId, userId)) {
        engine::Log::Warning(std::string("WebPayManager: ") + what + " skipped: the login id \"" + loginId +
                             "\" is not a 32-bit integer");
        return std::nullopt;
    }
    return userId;
}

// One poll: asks for this user's orders and passes the answer to OnRewardListResponse. The final
// false keeps the waiting dialog away, so a poll never blocks RequestPay.
void WebPayManager::RequestRewardList() {
    std::optional<int32_t> userId = RewardUserId("reward poll");
    if (!userId) return;
    PayNetPostRewardList data;
    data.userId = *userId;
    data.uuid = sdk::Sdk::GetGaId();
    data.installId = CreditedOrders::Load().installId();
    engine::Ref<WebPayManager> self(this);
    DoSendRequest(
        PayNetType::RewardList, RequestDataToJson(&data),
        [self](std::optional<std::string> bytes) {
            if (WebPayManager* pay = self.get()) pay->OnRewardListResponse(bytes);
        },
        false);
}

void WebPayManager::OnRewardListResponse(const std::optional<std::string>& bytes) {
    auto response = ByteToResponseData<PayNetGetRewardList>(bytes);
    if (!response.isSuccess() || !response.dataObject) return;
    // The credited list is loaded afresh for each answer, so orders recorded since the poll was
    // sent are left out. An empty result sends no claim.
    std::vector<std::string> ids = OrdersToClaim(response.dataObject->rewards, CreditedOrders::Load());
    if (!ids.empty()) RequestClaim(ids);
}

// With A already credited and a list of A, B (unclaimed), C (claimed) and an entry without an id,
// the result is B and C. The service's claimed mark does not exclude an order; only the local
// record does. Order is kept, and repeated ids are not merged here, since OnClaimResponse checks
// each order again.
std::vector<std::string> WebPayManager::OrdersToClaim(const std::vector<PayNetReward>& rewards,
                                                      const CreditedOrders& credited) {
    std::vector<std::string> ids;
    for (const PayNetReward& reward : rewards) {
        if (reward.orderId.empty() || credited.Contains(reward.orderId)) continue;
        if (reward.claimed) {
            engine::Log::Info("WebPayManager: order " + reward.orderId +
                              " is claimed but not credited here: claiming it again");
        }
        ids.push_back(reward.orderId);
    }
    return ids;
}

// The user id is read again rather than carried over from the poll, so a claim is skipped if the
// login id has stopped being numeric meanwhile.
void WebPayManager::RequestClaim(const std::vector<std::string>& ids) {
    std::optional<int32_t> userId = RewardUserId("reward claim");
    if (!userId) return;
    PayNetPostClaim data;
    data.rewardOrderIds = ids;
    data.userId = *userId;
    data.installId = CreditedOrders::Load().installId();
    engine::Ref<WebPayManager> self(this);
    DoSendRequest(
        PayNetType::Claim, RequestDataToJson(&data),
        [self](std::optional<std::string> bytes) {
            if (WebPayManager* pay = self.get()) pay->OnClaimResponse(bytes);
        },
        false);
}

void WebPayManager::OnClaimResponse(const std::optional<std::string>& bytes) {
    auto response = ByteToResponseData<PayNetGetClaim>(bytes);
    if (!response.isSuccess() || response.data.is_null() || !response.dataObject) return;
    // One object serves the whole loop, so an order recorded for one entry is already known when a
    // later entry repeats it.
    CreditedOrders credited = CreditedOrders::Load();
    for (const PayNetReward& reward : response.dataObject->claim_rewards) {
        if (reward.orderId.empty()) {
            engine::Log::Error("WebPayManager: a claimed reward without an order id is not credited");
            continue;
        }
        // Overlapping polls and a repeated claim are answered the same order again.
        if (credited.Contains(reward.orderId)) continue;
        // Both ends count as coins: 100 and 199 are credited, while 99 and 200 are only recorded.
        const bool coins = reward.itemType >= 100 && reward.itemType <= 199;
        // Paid coins the balance cannot take now are not recorded, so a later poll claims the order again
        // (once coins are spent) instead of the payment being lost.
        if (coins && !CoinBalance::Takes(static_cast<float>(reward.itemCount))) {
            engine::Log::Error("WebPayManager: the " + std::to_string(reward.itemCount) + " coins of order " +
                               reward.orderId + " would take the balance past " +
                               std::to_string(static_cast<int>(CoinBalance::kMax)) +
                               "; the order is left to be claimed again");
            continue;
        }
        // Recorded (and saved) before the credit: a crash in between cannot credit it twice. Orders of other
        // item types are recorded too, so the polls stop claiming them.
        credited.RecordAndSave(reward.orderId);
        if (coins) CreditCoins(reward.itemCount);
    }
}

void WebPayManager::CreditCoins(int32_t coins) {
    engine::Log::Info("WebPayManager: " + std::to_string(coins) + " coins claimed");
    // The coin panel gets the first chance because it stores the new balance itself; crediting
    // here as well would count the coins twice. Only when it answers false is the stored balance
    // changed, saved and then copied to the shop.
    if (!ShopCoinHooks::CreditCoinPanel(static_cast<float>(coins))) {
        // If Credit yields no new balance, the stored one is read instead, so the shop is still
        // set to what is really stored.
        const float balance = CoinBalance::Credit(static_cast<float>(coins), "a claimed coin pack")
                                  .value_or(CoinBalance::Read());
        engine::Preferences::Save();
        ShopCoinHooks::SetShopBalance(balance);
    }
    // Shown once the coins are in, so a balance on screen can follow the dialog.
    LoginUiHooks::Current().ShowPayReward(coins);
}

// --- transport ---

std::map<std::string, Json> WebPayManager::GetBasicDict() const {
    std::map<std::string, Json> basic;
    // Parsing with exceptions off turns malformed text into a discarded value, which fails the
    // object test below and leads to an empty map rather than a throw.
    Json header = Json::parse(sdk::Sdk::GetHeader(), nullptr, false);
    if (!header.is_object()) {
        engine::Log::Error("WebPayManager: the device header is not a JSON object");
        return basic;
    }
    // Values become texts, except null: a header without a product number must not claim the product "null".
    for (const auto& [key, value] : header.items())
        basic[key] = value.is_string() || value.is_null() ? value : Json(value.dump());
    return basic;
}

// Unlike the payload template, which builds a plain envelope, this overload seals the map together
// with the device header fields.
WebPayManager::EncryptionData WebPayManager::RequestDataToJson(std::map<std::string, Json> map) const {
    return EnvelopeBuilder::Sealed(std::move(map), GetBasicDict());
}

void WebPayManager::DoSendRequest(PayNetType netType, EncryptionData data, ResponseHandler onResponse,
                                  bool requestingTips) {
    // Static on purpose: Send's completion callback keeps a reference to the profile and runs
    // after this function has returned.
    static const SendProfile profile{"WebPayManager:", "WebPayManager->OK:", "WebPayManager->Failed:", false};
    Send(UrlOf(netType), data, profile, std::move(onResponse), requestingTips);
}

void WebPayManager::DoSendRequest(const std::string& url, std::map<std::string, Json> param,
                                  ResponseHandler onResponse, bool requestingTips) {
    // Static for the same reason as in the other overload. The null first entry means that Send
    // logs no request line.
    static const SendProfile profile{nullptr, "RequestWebTime->OK:", "RequestWebTime->Failed:", true};
    Send(url, RequestDataToJson(std::move(param)), profile, std::move(onResponse), requestingTips);
}

// Shared path of both DoSendRequest overloads. The handler receives the body on success and
// nullopt on failure, so an empty body remains distinguishable from a failed request.
void WebPayManager::Send(const std::string& url, const EncryptionData& data, const SendProfile& profile,
                         ResponseHandler onResponse, bool requestingTips) {
    isRequesting_ = true;
    if (requestingTips) ShowRequestingTips();
    const bool log = sdk::Util::IsLog;
    if (log && profile.requestLogPrefix)
        engine::Log::Info(profile.requestLogPrefix + LogMask::Masked(data.strData));
    auto done = [this, url, &profile, requestingTips,
                 onResponse = std::move(onResponse)](const engine::HttpResponse& response) {
        // Finished operations are dropped here, which keeps inFlight_ from growing with every
        // poll.
        std::erase_if(inFlight_, [](const auto& op) { return op->isDone(); });
        // The dialog and the flag are reset before the handler runs, because the handler may send
        // again, as the reward list does with its claim; resetting afterwards would wipe the new
        // request's state.
        if (requestingTips) HideRequestingTips();
        isRequesting_ = false;
        std::optional<std::string> bytes;
        if (response.ok()) {
            bytes = response.body;
            if (sdk::Util::IsLog)
                engine::Log::Info(profile.okPrefix + url +
                                  ", text:" + engine::Http::Excerpt(LogMask::Masked(response.body)));
        } else if (sdk::Util::IsLog) {
            engine::Log::Info(profile.failedPrefix + url + ", code:" + std::to_string(response.status) +
                              ", error:" + response.error);
        }
        if (onResponse) onResponse(std::move(bytes));
    };
    // Holding the operation is what allows OnDestroy to abort it.
    inFlight_.push_back(ApiTransport::Post(url, data, profile.alwaysSealHeaders, std::move(done)));
}

void WebPayManager::ShowRequestingTips() {
    // A second call while the dialog is up does nothing, so the hook is not asked to show it
    // twice.
    if (_requestingTips) return;
    isRequesting_ = true;
    _requestingTips = true;
    LoginUiHooks::Current().ShowPayRequestingTips();
}

void WebPayManager::HideRequestingTips() {
    // The hook runs only if the dialog was shown, which makes extra calls harmless, such as the
    // one from OnDestroy.
    if (_requestingTips) {
        _requestingTips = false;
        LoginUiHooks::Current().HidePayRequestingTips();
    }
    isRequesting_ = false;
}

}  // namespace UserLogin
