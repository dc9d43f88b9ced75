/*
 * Exercises the web shop from the price list to the coins that arrive. A purchase becomes a
 * payment address that is opened outside the game; later a claim answer is decrypted, its coin
 * rewards are credited, and their order ids are kept in the CreditedOrders set so that a repeated
 * answer pays nothing more. The tests hand answers straight to OnClaimResponse instead of running
 * a reward service. The balance is the preference "para", unless a ShopCoinHooks callback takes
 * the credit. Hooks and bridges set by a test are taken down again before it ends.
 */
#include <gtest/gtest.h>

#include <map>

#include "account/AccountTestSupport.h"
#include "account/api/AESHelper.h"
#include "account/pay/CreditedOrders.h"
#include "account/pay/PayTexts.h"
#include "account/pay/ShopCoinHooks.h"
#include "account/pay/WebPayManager.h"
#include "account/pay/WebPayUtil.h"
#include "account/session/LoginNetManager.h"
#include "account/ui/LoginUIManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Http.h"
#include "framework/timer/STimer.h"
#include "sdk/bridge/FixedAndroidProxy.h"
#include "sdk/bridge/Mgr.h"
#include "sdk/facade/Sdk.h"

namespace UserLogin {
namespace {

using account_test::AccountWorld;

// The query pairs of an address, decoded, in order.
std::vector<std::pair<std::string, std::string>> QueryOf(const std::string& address) {
    std::vector<std::pair<std::string, std::string>> pairs;
    // Without a question mark, find gives npos and npos + 1 wraps to 0, so the whole text is taken
    // as the query.
    std::string query = address.substr(address.find('?') + 1);
    size_t start = 0;
    // The comparison includes the size itself, so a query ending in an ampersand yields a last
    // empty pair instead of hiding it. For "a=1" the end is 3, start becomes 4 and the loop stops.
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        std::string pair = query.substr(start, end - start);
        size_t eq = pair.find('=');
        // The value is unescaped only after the split, so an escaped ampersand or equals sign
        // inside it cannot be taken for a separator. A piece without an equals sign comes back as
        // both key and value, since npos + 1 is 0.
        pairs.emplace_back(pair.substr(0, eq), WebPayUtil::UnescapeDataString(pair.substr(eq + 1)));
        start = end + 1;
    }
    return pairs;
}

// An empty currency gives the same dollar prices as "USD", while "RUS" switches to its own price
// list and symbol. Ids, coin counts and icons do not depend on the currency.
TEST(WebPayTest, GoodsListAndPricesPerCurrency) {
    struct Case {
        const char* currency;
        std::vector<double> prices;
        const char* symbol;
        const char* buttonOfTheDearest;  // what the page charges, as the buy button shows it
    } cases[] = {
        {"", {1.99, 4.99, 9.99, 14.99, 19.99, 29.99}, "$", "$29.99"},
        {"USD", {1.99, 4.99, 9.99, 14.99, 19.99, 29.99}, "$", "$29.99"},
        {"RUS", {199, 499, 999, 1499, 1999, 2999}, "₽", "₽2,999"},
    };
    for (const Case& c : cases) {
        AccountWorld run;
        auto configs = account_test::ConfigsFor("http://127.0.0.1:9");
        configs.h5_currency = c.currency;
        // The configuration is replaced before the manager is asked for its goods, because the
        // prices and the symbol follow h5_currency.
        ApiConfig::Override(configs);
        WebPayManager& pay = WebPayManager::Instance();
        const auto& goods = pay.goodItems();
        ASSERT_EQ(goods.size(), 6u);
        const int ids[] = {21, 22, 23, 24, 25, 26};
        const int coins[] = {150, 250, 500, 1000, 2200, 5000};
        for (size_t i = 0; i < goods.size(); ++i) {
            EXPECT_EQ(goods[i].id, ids[i]);
            EXPECT_EQ(goods[i].type, 0);
            EXPECT_EQ(goods[i].rewardCount, coins[i]);
            EXPECT_DOUBLE_EQ(goods[i].price, c.prices[i]) << c.currency << " " << goods[i].id;
            EXPECT_EQ(goods[i].iconName, "ic_moeny");
            // Icon names count from 1 while the list counts from 0, so id 21 at index 0 has the
            // icon ending in 1.
            EXPECT_EQ(goods[i].iconUrl, "ui://UserLogin/内购商品_g_" + std::to_string(i + 1));
        }
        EXPECT_DOUBLE_EQ(pay.GetPrice(26), c.prices[5]);
        // An unknown id gives a price of 0 and a null item, so a caller has to check the pointer
        // before using it.
        EXPECT_EQ(pay.GetPrice(99), 0.0);
        EXPECT_EQ(pay.GetGoodsItem(99), nullptr);
        EXPECT_EQ(WebPayManager::CurrencySymbol(), c.symbol);
        // The button text groups thousands, so 2999 reads as 2,999. The payment address in the
        // next test carries the same amount without the comma.
        EXPECT_EQ(PayTexts::PriceText(goods[5].price), c.buttonOfTheDearest) << c.currency;
        EXPECT_EQ(PayTexts::EstimateText(goods[5].price), "") << "the page charges in the player's currency";
    }
}

TEST(WebPayTest, PaymentAddressIsBuiltEscapedAndOpened) {
    struct Case {
        const char* currency;
        int goodsId;
        const char* amount;
    } cases[] = {{"", 21, "1.99"}, {"RUS", 26, "2999"}};
    for (const Case& c : cases) {
        AccountWorld run;
        auto configs = account_test::ConfigsFor("http://127.0.0.1:18480");
        configs.h5_currency = c.currency;
        ApiConfig::Override(configs);
        WebPayManager& pay = WebPayManager::Instance();
        // The return value is the same address that was handed over for opening, which lets the
        // checks below take it apart without a browser.
        std::string address = pay.RequestPay(c.goodsId, nullptr);
        ASSERT_EQ(account_test::OpenedUrls(), std::vector<std::string>{address});
        EXPECT_EQ(address.rfind("http://127.0.0.1:18480/pay?", 0), 0u) << address;
        EXPECT_EQ(pay.payGoodsId(), c.goodsId);
        const WebPayManager::ShopGoodItem* good = pay.GetGoodsItem(c.goodsId);
        std::vector<std::pair<std::string, std::string>> expected = {
            {"amount", c.amount},
            {"payChannel", "test"},
            {"sourceLink", configs.h5_source_url},
            {"contactUsEmail", configs.mail},
            {"policy", configs.privacy_url},
            {"item_path", "MiniMart"},
            {"item_id", "ic_moeny"},
            {"item_info", "+" + std::to_string(good->rewardCount)},
            {"userId", "test"},  // nobody signed in, not release mode
            {"host", "http://127.0.0.1:18480"},
        };
        // The currency pair is present only when one is configured, and it comes last. The
        // comparison below is between ordered lists, so a changed parameter order fails as well as
        // a changed value.
        if (*c.currency) expected.emplace_back("currency", c.currency);
        EXPECT_EQ(QueryOf(address), expected) << address;
        // Only "host" goes unescaped: no other value can break the query apart.
        EXPECT_NE(address.find("contactUsEmail=help%2Bpay%40example.com&"), std::string::npos) << address;
        // The plus sign has to be escaped because form decoding turns a bare one into a space, and
        // the "+150" of the first pack would lose its sign.
        EXPECT_NE(address.find("item_info=%2B"), std::string::npos) << address;
        EXPECT_NE(address.find("&host=http://127.0.0.1:18480"), std::string::npos) << address;
        // Reads the host back from the finished query with the game's own helper, so the builder
        // and the reader are held to the same format.
        EXPECT_EQ(WebPayUtil::GetParameterTssUrl(address.substr(address.find('?') + 1)),
                  "http://127.0.0.1:18480");
    }
}

// In release mode a purchase needs a signed-in user. The remembered email decides which dialog
// comes up instead: none leads to the register guide, a known one to the login dialog.
TEST(WebPayTest, ReleaseModeWithoutALiveUserAsksToSignInInstead) {
    struct Case {
        const char* rememberedEmail;
        const char* dialog;
    } cases[] = {{"", "dialog: RegisterGuideDialog"}, {"player@example.com", "dialog: LoginDialog"}};
    for (const Case& c : cases) {
        AccountWorld run;
        auto configs = account_test::ConfigsFor("http://127.0.0.1:9");
        configs.is_syn_release = 1;
        ApiConfig::Override(configs);
        LoginUIManager::SetLastUserAccount(c.rememberedEmail);
        engine::LogCapture log;
        WebPayManager& pay = WebPayManager::Instance();
        EXPECT_TRUE(pay.IsReleasePay());
        EXPECT_EQ(pay.RequestPay(21, nullptr), "");
        EXPECT_TRUE(account_test::OpenedUrls().empty());
        // The refused purchase must leave no trace: no address, nothing opened, and no goods id
        // noted as being paid for.
        EXPECT_EQ(pay.payGoodsId(), 0);
        EXPECT_TRUE(log.Contains(c.dialog)) << log.Text();
    }
}

TEST(WebPayTest, NothingIsPreparedForAnUnknownPackOrWhileARequestIsShown) {
    AccountWorld run;
    WebPayManager& pay = WebPayManager::Instance();
    // No pack has the id 7, as the list runs from 21 to 26, so the answer is an empty address.
    EXPECT_EQ(pay.RequestPay(7, nullptr), "");
    pay.ShowRequestingTips();
    EXPECT_TRUE(pay.isRequesting());
    // The same pack is refused here and accepted once the tips are hidden, which shows that the
    // waiting state alone blocks it. The count of one opened address confirms that the two
    // refusals opened nothing.
    EXPECT_EQ(pay.RequestPay(21, nullptr), "");
    pay.HideRequestingTips();
    EXPECT_FALSE(pay.isRequesting());
    EXPECT_NE(pay.RequestPay(21, nullptr), "");
    EXPECT_EQ(account_test::OpenedUrls().size(), 1u);
}

// A claim answer as the reward service sends it: the data AES-encrypted.
std::string ClaimAnswer(int code, const std::vector<std::pair<int, int>>& typesAndCounts) {
    Json rewards = Json::array();
    // Order ids follow the position in the list, coins or not: the first reward is o1, the second
    // o2. The tests below rely on this numbering when they look ids up in the credited set.
    int order = 1;
    for (auto [type, count] : typesAndCounts)
        rewards.push_back({{"amount", 1.99},
                           {"itemType", type},
                           {"itemCount", count},
                           {"orderId", "o" + std::to_string(order++)}});
    Json data = {{"claim_rewards", rewards}, {"rewardTotal", 0}};
    const AccountKeys& keys = AccountKeys::Get();
    // The data is filled in and encrypted for a refusal code too, so a test of a refused claim
    // shows that the code stops the credit and not a lack of rewards.
    return Json{{"code", code},
                {"message", code == 200 ? "success" : "refused"},
                {"data", AESHelper::Encrypt(data.dump(), keys.AES_KEY, keys.AES_INITVECTOR)}}
        .dump();
}

TEST(WebPayTest, AClaimCreditsOnlyCoinItemTypes) {
    // The types sit on both sides of each limit: 99 and 200 are not coins, 100 and 199 are. From a
    // balance of 5 that makes 5 + 10 = 15, then 15 + 100 = 115, and the counts 1 and 1000 must not
    // show up.
    const std::vector<std::pair<int, int>> rewards = {{99, 1}, {100, 10}, {199, 100}, {200, 1000}};
    {
        AccountWorld run;
        engine::Preferences::SetFloat("para", 5.0f);
        std::vector<float> balances;
        // The setter receives the new balance after each credit, not the amount added, hence 15
        // and 115 in the check below.
        ShopCoinHooks::SetShopBalanceSetter([&](float b) { balances.push_back(b); });
        WebPayManager::Instance().OnClaimResponse(ClaimAnswer(200, rewards));
        // The hook captures a local vector by reference, so it is removed before that vector goes
        // out of scope.
        ShopCoinHooks::SetShopBalanceSetter(nullptr);
        EXPECT_FLOAT_EQ(engine::Preferences::GetFloat("para"), 115.0f);
        EXPECT_EQ(balances, (std::vector<float>{15.0f, 115.0f}));
    }
    {
        // With the shop's coin panel on screen, it takes the credit (and stores it itself).
        AccountWorld run;
        engine::Preferences::SetFloat("para", 5.0f);
        std::vector<float> credited;
        // Returning true tells the caller that the panel took the coins. The stored balance then
        // has to stay at 5, or the same coins would be added twice.
        ShopCoinHooks::SetCoinPanelCredit([&](float coins) {
            credited.push_back(coins);
            return true;
        });
        WebPayManager::Instance().OnClaimResponse(ClaimAnswer(200, rewards));
        ShopCoinHooks::SetCoinPanelCredit(nullptr);
        EXPECT_EQ(credited, (std::vector<float>{10.0f, 100.0f}));
        EXPECT_FLOAT_EQ(engine::Preferences::GetFloat("para"), 5.0f);
    }
}

// A case with no expected credit must leave the balance at 0, whether the answer is absent,
// refused, without data or unreadable. The readable cases use type 100, so a zero there cannot
// come from the item type.
TEST(WebPayTest, OnlyASuccessfulClaimWithReadableDataCredits) {
    const AccountKeys& keys = AccountKeys::Get();
    struct Case {
        const char* what;
        std::optional<std::string> bytes;
        float credited;
        const char* error = nullptr;  // the error line the answer must log
    } cases[] = {
        {"no answer", std::nullopt, 0},
        {"refused", ClaimAnswer(1002301, {{100, 10}}), 0},
        {"success without data", std::string(R"({"code":200,"message":"success"})"), 0},
        {"data under another key",
         Json{{"code", 200}, {"data", AESHelper::Encrypt("{}", "0000000000000000", keys.AES_INITVECTOR)}}
             .dump(),
         0, "AES-CBC decrypt: bad ciphertext or padding"},
        // Data sent as a plain object is read as it is.
        {"data in the clear",
         Json{{"code", 200},
              {"data", {{"claim_rewards", {{{"itemType", 100}, {"itemCount", 5}, {"orderId", "o1"}}}}}}}
             .dump(),
         5},
        // Without its order id a reward cannot be kept from being credited twice.
        {"a reward without an order id",
         Json{{"code", 200}, {"data", {{"claim_rewards", {{{"itemType", 100}, {"itemCount", 5}}}}}}}.dump(),
         0, "a claimed reward without an order id is not credited"},
    };
    for (const Case& c : cases) {
        AccountWorld run;
        std::unique_ptr<testsupport::ExpectLoggedError> logged;
        // Held in a pointer declared outside the condition so that the expectation lives until the
        // end of the iteration and covers the call below. Cases without an error text create none.
        if (c.error) logged = std::make_unique<testsupport::ExpectLoggedError>(c.error);
        WebPayManager::Instance().OnClaimResponse(c.bytes);
        EXPECT_FLOAT_EQ(engine::Preferences::GetFloat("para"), c.credited) << c.what;
    }
}

// Paid coins a float balance cannot hold exactly are neither lost nor recorded: the order is claimed again.
TEST(WebPayTest, CoinsTheBalanceCannotTakeLeaveTheOrderToBeClaimedAgain) {
    AccountWorld run;
    engine::LogCapture log;
    const std::string answer = ClaimAnswer(200, {{100, 5000}});
    // 16777000 + 5000 is 16782000, past the limit of 16777216, so the credit is refused as a whole
    // and not cut down to the 216 coins that would fit.
    engine::Preferences::SetFloat("para", 16777000.0f);
    WebPayManager::Instance().OnClaimResponse(answer);
    EXPECT_EQ(engine::Preferences::GetFloat("para"), 16777000.0f);
    // If the refused order were left in the set, later answers would skip it and the paid coins
    // would be lost.
    EXPECT_FALSE(CreditedOrders::Load().Contains("o1"));
    EXPECT_TRUE(log.Contains("the 5000 coins of order o1 would take the balance past 16777216"))
        << log.Text();

    // With room in the balance the identical answer now pays out, 100 + 5000 = 5100, and only then
    // is the order on record.
    engine::Preferences::SetFloat("para", 100.0f);
    WebPayManager::Instance().OnClaimResponse(answer);
    EXPECT_EQ(engine::Preferences::GetFloat("para"), 5100.0f);
    EXPECT_TRUE(CreditedOrders::Load().Contains("o1"));
}

TEST(WebPayTest, EachClaimedOrderIsCreditedOnceHoweverOftenItIsAnswered) {
    AccountWorld run;
    engine::LogCapture log;
    WebPayManager& pay = WebPayManager::Instance();
    // o1: 10 coins, o2: not coins, o3: 100 coins.
    const std::string answer = ClaimAnswer(200, {{100, 10}, {200, 1}, {100, 100}});
    // The game stopped after recording o3 and before crediting it: o3 stays uncredited rather than credited
    // twice.
    CreditedOrders::Load().RecordAndSave("o3");
    // Of the three rewards just o1 pays: o2 is of type 200 and o3 is already in the set. The
    // balance is therefore 10 and not 110.
    pay.OnClaimResponse(answer);
    EXPECT_FLOAT_EQ(engine::Preferences::GetFloat("para"), 10.0f);
    // The same answer again (a repeated claim, or two polls' claims overlapping) credits nothing more.
    pay.OnClaimResponse(answer);
    EXPECT_FLOAT_EQ(engine::Preferences::GetFloat("para"), 10.0f);

    // Whatever was credited or recorded is not claimed again; an order claimed elsewhere in time is.
    auto reward = [](const char* orderId, bool claimed) {
        PayNetReward r;
        r.itemType = 100;
        r.itemCount = 1;
        r.orderId = orderId;
        r.claimed = claimed;
        return r;
    };
    // o1, o2 and o3 are skipped because they are in the set; o2 was recorded even though it
    // brought no coins. o9 is not claimed yet, and o7 is marked as claimed but unknown here, so
    // both are asked for, in list order. The entry with an empty id is left out.
    const std::vector<PayNetReward> listed = {reward("o1", true), reward("o2", true), reward("o9", false),
                                              reward("o3", true), reward("o7", true), reward("", false)};
    EXPECT_EQ(WebPayManager::OrdersToClaim(listed, CreditedOrders::Load()),
              (std::vector<std::string>{"o9", "o7"}));
    // Claiming an already claimed order again is worth a log line, while the ordinary first claim
    // of o9 passes without one.
    EXPECT_TRUE(log.Contains("order o7 is claimed but not credited here: claiming it again")) << log.Text();
    EXPECT_FALSE(log.Contains("order o9 is claimed")) << log.Text();
}

TEST(WebPayTest, AClaimedOrderIsRecordedBeforeItsCoinsAreCredited) {
    AccountWorld run;
    // What the stored set holds at the moment each credit happens: a game stopped inside the credit must
    // find its order recorded, or the next poll would claim and credit it a second time.
    std::vector<bool> recordedAtCredit;
    int credits = 0;
    // The panel hook runs in the middle of a credit, which makes it the place to look at the
    // stored set at that moment. Loading the set afresh reads what was saved, not a copy in
    // memory, and the counter gives the matching id: o1 for the first credit, o2 for the second.
    ShopCoinHooks::SetCoinPanelCredit([&](float) {
        ++credits;
        recordedAtCredit.push_back(CreditedOrders::Load().Contains("o" + std::to_string(credits)));
        return true;
    });
    WebPayManager::Instance().OnClaimResponse(ClaimAnswer(200, {{100, 10}, {100, 20}}));
    ShopCoinHooks::SetCoinPanelCredit(nullptr);
    EXPECT_EQ(recordedAtCredit, (std::vector<bool>{true, true}));
}

TEST(WebPayTest, TheCreditedSetIsStoredWithItsInstallationAndBounded) {
    AccountWorld run;
    CreditedOrders fresh = CreditedOrders::Load();
    // With nothing stored, loading makes up an installation id of 32 characters and starts with an
    // empty set.
    EXPECT_EQ(fresh.installId().size(), 32u) << fresh.installId();
    EXPECT_TRUE(fresh.orderIds().empty());
    // Five ids more than fit are recorded. The last is order-1004, so the capacity is 1000 and
    // order-0 to order-4 have been pushed out.
    for (size_t i = 0; i < CreditedOrders::Capacity + 5; ++i)
        fresh.RecordAndSave("order-" + std::to_string(i));
    // Recording an id that is already there must not add it again. A duplicate would push out
    // order-5, which the check on the front of the list would notice.
    fresh.RecordAndSave("order-1004");

    // It outlives the process: a reopened store reads the same installation and ids, the oldest dropped.
    engine::Preferences::Close();
    // Opening the same file again makes the next load depend on what reached the disk.
    engine::Preferences::Open(run.folder.File("prefs.sqlite"));
    CreditedOrders reloaded = CreditedOrders::Load();
    EXPECT_EQ(reloaded.installId(), fresh.installId());
    ASSERT_EQ(reloaded.orderIds().size(), CreditedOrders::Capacity);
    EXPECT_EQ(reloaded.orderIds().front(), "order-5");
    EXPECT_EQ(reloaded.orderIds().back(), "order-1004");
    EXPECT_FALSE(reloaded.Contains("order-4"));
    EXPECT_TRUE(reloaded.Contains("order-5"));

    // A value that cannot be read starts a new installation, so the service answers it no earlier claim.
    for (const char* broken : {"not json", R"({"orders":[]})", R"({"installId":"","orders":[]})",
                               R"({"installId":"X","orders":{}})", R"({"installId":"X","orders":["a",7]})"}) {
        // The values fail at different depths: not JSON at all, no installation id, an empty one,
        // orders that are not a list, and a list with a number in it. The last must be rejected
        // whole, so not even its valid "a" is kept.
        engine::Preferences::SetString(CreditedOrders::PrefKey, broken);
        engine::LogCapture log;
        CreditedOrders restarted = CreditedOrders::Load();
        EXPECT_TRUE(log.Contains("cannot be read")) << broken;
        EXPECT_TRUE(restarted.orderIds().empty()) << broken;
        EXPECT_NE(restarted.installId(), fresh.installId()) << broken;
        EXPECT_NE(restarted.installId(), "X") << broken;
        // A second load has to see the same new id. If loading merely made one up without saving
        // it, the installation would change with each load.
        EXPECT_EQ(CreditedOrders::Load().installId(), restarted.installId()) << "stored at once: " << broken;
    }
}

TEST(WebPayTest, PollingNeedsASignedInUser) {
    AccountWorld run;
    engine::LogCapture log;
    WebPayManager& pay = WebPayManager::Instance();
    // Creates the login client up front, so that what holds the polling back is the lack of a
    // signed-in user and not the lack of a client.
    LoginNetManager::Instance();
    pay.StartCheckWebRecharge(true);
    EXPECT_FALSE(STimer::HasTimer(WebPayManager::WebRechargeTimer));
    pay.RequestRewardList();
    pay.RequestClaim({"o1"});
    EXPECT_EQ(engine::Http::InFlight(), 0);
    // Without a login there is no user id that reads as a number. The expected two lines match the
    // two requests made directly above, and the absent timer shows that polling did not start
    // either.
    EXPECT_EQ(log.Count("is not a 32-bit integer"), 2) << log.Text();
}

TEST(WebPayTest, BasicDictIsTheDeviceHeaderAsTextsWithNullKept) {
    AccountWorld run;
    // The live header has no product number ("product_id": null).
    sdk::bridge::Mgr::SetBridge(std::make_unique<sdk::bridge::FixedAndroidProxy>());
    std::map<std::string, Json> dict = WebPayManager::Instance().GetBasicDict();
    sdk::bridge::Mgr::Reset();

    // The size is checked before the lookups below, since indexing a map adds the keys it lacks.
    EXPECT_EQ(dict.size(), 27u);
    const std::pair<const char*, Json> expected[] = {{"product_id", Json(nullptr)},
                                                     {"version_code", "13"},
                                                     {"dpi", "0"},
                                                     {"imsi", ""},
                                                     {"country", "CA"},
                                                     {"os", "2"},
                                                     {"ab_test", "-1"},
                                                     {"install_days", "1"},
                                                     {"version_name", "1.4.0"},
                                                     {"phone_model", "iPad Air 2"}};
    for (const auto& [key, value] : expected) {
        // The key must be known to exist before the next line, because indexing would insert a
        // null entry and the expected null of product_id would then match a key that was not
        // there.
        ASSERT_TRUE(dict.count(key)) << key;
        EXPECT_EQ(dict[key], value) << key;
    }
    // The login client keeps the header's own JSON values.
    sdk::bridge::Mgr::SetBridge(std::make_unique<sdk::bridge::FixedAndroidProxy>());
    std::map<std::string, Json> data = LoginNetManager::Instance().GetBasicData();
    sdk::bridge::Mgr::Reset();
    EXPECT_EQ(data["product_id"], Json(nullptr));
    // The same field is the number 13 here and the text "13" in the dictionary of the payment
    // manager, so the two maps cannot stand in for each other.
    EXPECT_EQ(data["version_code"], Json(13));
}

TEST(WebPayTest, CountsRefundAndUrlHelpers) {
    AccountWorld run;
    // A count of -1 stands for unlimited and is shown as the infinity sign; 0 is an ordinary
    // count.
    EXPECT_EQ(WebPayManager::CountToStr(-1), "∞");
    EXPECT_EQ(WebPayManager::CountToStr(0), "0");
    EXPECT_EQ(WebPayManager::CountToStr(2200), "2200");
    EXPECT_EQ(WebPayManager::Refund_url(), "https://example.com/refund");
    WebPayManager::Jump2Refund();
    EXPECT_EQ(account_test::OpenedUrls(), std::vector<std::string>{"https://example.com/refund"});

    EXPECT_EQ(WebPayUtil::GetParameterUrl("amount=1.99&host=x", "host"), "x");
    // An absent parameter gives an empty text. When a name occurs twice, as in the next check, the
    // first value wins.
    EXPECT_EQ(WebPayUtil::GetParameterUrl("amount=1.99&host=x", "userId"), "");
    EXPECT_EQ(WebPayUtil::GetParameterUrl("a=1&b=2&a=3", "a"), "1");

    // User name, password and port are dropped from the host, while the brackets of an IPv6
    // address stay. Text without a scheme or with an empty host gives no value instead of an empty
    // text.
    struct HostCase {
        const char* url;
        std::optional<std::string> host;
    } hosts[] = {
        {"", std::nullopt},
        {"https://pay.example.com/page?x=1", "pay.example.com"},
        {"http://user:pw@127.0.0.1:18480/pay", "127.0.0.1"},
        {"http://[::1]:80/", "[::1]"},
        {"not an address", std::nullopt},
        {"https:///nohost", std::nullopt},
    };
    for (const HostCase& c : hosts) EXPECT_EQ(WebPayUtil::GetUrlHost(c.url), c.host) << c.url;

    struct TssCase {
        const char* url;
        std::optional<std::string> host;
    } tss[] = {
        {"", std::nullopt},
        {"amount=1&host=https%3A%2F%2Fapi.example.com", "api.example.com"},
        {"amount=1&host=http://127.0.0.1:18480&currency=RUS", "http://127.0.0.1:18480"},
        {"amount=1", ""},
        {"host=https://a.example.com/https://b", "a.example.com/b"},
    };
    for (const TssCase& c : tss) EXPECT_EQ(WebPayUtil::GetParameterTssUrl(c.url), c.host) << c.url;

    // At most two decimals are kept and trailing zeros go, so 1.999 rounds to 2.00 and reads "2".
    // The double nearest to 1.005 lies slightly below it, so plain binary rounding would give
    // 1.00; the expected 1.01 needs rounding on the decimal value.
    struct NumberCase {
        double v;
        const char* text;
    } numbers[] = {{2, "2"}, {1.5, "1.5"}, {1.999, "2"}, {1.0 / 3, "0.33"}, {1.005, "1.01"}, {0, "0"}};
    for (const NumberCase& c : numbers) EXPECT_EQ(WebPayUtil::NumberToString(c.v), c.text) << c.v;
}

}  // namespace
}  // namespace UserLogin
