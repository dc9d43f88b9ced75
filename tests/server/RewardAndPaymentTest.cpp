/*
 * Follows a coin purchase from the payment page to the claim. The page carries a checkout id,
 * posting that id records an order, the reward list then shows the order as owed, and a claim ties
 * it to the installation that asked. The fixture registers one user and wraps these steps in
 * helpers, which also decrypt the reward data before a test looks at it. Time limits are tested by
 * moving the server's clock, not by waiting. One test works on the order store directly, to check
 * that an older database file is brought up to date.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <regex>
#include <thread>

#include "TestClient.h"
#include "TestServer.h"
#include "server/Database.h"
#include "server/ResultCodes.h"
#include "server/RewardStore.h"
#include "server/SchemaMigrations.h"

namespace server::test {
namespace {

using nlohmann::json;

constexpr const char* kList = "/hpay/reward/list";
constexpr const char* kClaim = "/hpay/reward/claim";

// The payment address as the game builds it: the pack, the user and the deployment values in the query.
std::string PayAddress(int port, const std::string& userId, const std::string& amount, int coins,
                       const std::string& currency = "") {
    // The amount goes into the query unescaped, which lets a test send odd texts such as "29,99";
    // the coins are sent as an encoded plus sign and the number, so 150 arrives as "+150".
    std::string address = "/pay?amount=" + amount +
                          "&payChannel=PP&sourceLink=https%3A%2F%2Fexample.com%2Fgame"
                          "&contactUsEmail=help%40example.com&policy=https%3A%2F%2Fexample.com%2Fprivacy"
                          "&item_path=MiniMart&item_id=ic_moeny&item_info=%2B" +
                          std::to_string(coins) + "&userId=" + userId +
                          "&host=http://127.0.0.1:" + std::to_string(port);
    // An empty currency is left out of the address altogether, not sent as an empty parameter.
    if (!currency.empty()) address += "&currency=" + currency;
    return address;
}

// The user is known by two names, id_ and liveUserId_, and the payment page accepts either. Both
// are kept as text; the reward payloads send id_ as a number, while the login id beside the
// payload stays text.
class Rewards : public ::testing::Test {
  protected:
    void SetUp() override {
        auto login = server_.RegisterAndLogin("buyer@example.com", "secret1");
        id_ = login["id"];
        liveUserId_ = login["liveUserId"];
    }

    httplib::Result OpenPage(const std::string& userId, const std::string& amount, int coins,
                             const std::string& currency = "") {
        return ClientOf(server_).Get(PayAddress(server_.Port(), userId, amount, coins, currency).c_str());
    }
    // Takes the id out of the page's form with a pattern of lower-case hex digits. An empty result
    // means that the page has no such field, which the tests use as the sign of a page without a
    // way to pay.
    static std::string CheckoutOf(const std::string& html) {
        std::smatch match;
        return std::regex_search(html, match, std::regex("name=\"checkout\" value=\"([0-9a-f]+)\""))
                   ? match[1].str()
                   : std::string();
    }
    // Sends the form that the page's button would send. The checkout goes in unescaped, and the
    // result tests as false when no HTTP answer came.
    httplib::Result Pay(const std::string& checkout) {
        return ClientOf(server_).Post(PaymentPage::kConfirmPath, "checkout=" + checkout,
                                      "application/x-www-form-urlencoded");
    }
    // Opens the page and presses "Pay"; answers the checkout id.
    std::string Buy(const std::string& userId, const std::string& amount, int coins,
                    const std::string& currency = "") {
        auto page = OpenPage(userId, amount, coins, currency);
        // Plain expectations are used here because the fatal kind can only return from a void
        // function; a failed page therefore goes on with an empty checkout and shows up again in
        // the payment's own check.
        EXPECT_TRUE(page && page->status == 200);
        std::string checkout = page ? CheckoutOf(page->body) : "";
        auto paid = Pay(checkout);
        EXPECT_TRUE(paid && paid->status == 200);
        return checkout;
    }
    // The payloads name the game's installation; nullptr leaves "installId" out, as a client that has none.
    static json Payload(json payload, const char* installId) {
        // Null and an empty text are different cases: null omits the member, while "" is sent as
        // an empty installId.
        if (installId) payload["installId"] = installId;
        return payload;
    }
    // Lists the rewards of the fixture's user as seen by one installation, the phone unless told
    // otherwise.
    json ListData(const char* installId = kPhone) {
        auto reply = server_.PostPlain(
            kList, Payload({{"uuid", "device"}, {"userId", std::stoi(id_)}}, installId), id_);
        EXPECT_EQ(reply.Code(), 200) << reply.body;
        EXPECT_TRUE(reply.Data().is_string()) << "reward data travels encrypted";
        return server_.DecryptData(reply.Data());
    }
    // Claims as the fixture's user; a refusal is a test failure here, so tests that expect one
    // post the request themselves.
    json ClaimData(const std::vector<std::string>& orderIds, const char* installId = kPhone) {
        auto reply = server_.PostPlain(
            kClaim, Payload({{"rewardOrderIds", orderIds}, {"userId", std::stoi(id_)}}, installId), id_);
        EXPECT_EQ(reply.Code(), 200) << reply.body;
        return server_.DecryptData(reply.Data());
    }
    static std::vector<std::string> OrderIdsOf(const json& rewards) {
        std::vector<std::string> ids;
        for (const json& reward : rewards) ids.push_back(reward["orderId"]);
        return ids;
    }

    // Two installations of the same account, to tell the claimer of an order from another device
    // of that user.
    static constexpr const char* kPhone = "3F2A0C9D11E84B7A9C0D5E6F7A8B9C0D";
    static constexpr const char* kTablet = "A1B2C3D4E5F60718293A4B5C6D7E8F90";

    TestServer server_;
    std::string id_;
    std::string liveUserId_;
};

TEST_F(Rewards, ThePageShowsThePackAndPayingRecordsOneCoinOrder) {
    auto page = OpenPage(id_, "1.99", 150);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->get_header_value("Content-Type").find("text/html"), std::string::npos);
    EXPECT_NE(page->body.find("+150 coins"), std::string::npos);
    EXPECT_NE(page->body.find("$1.99"), std::string::npos);
    EXPECT_NE(page->body.find("buyer@example.com"), std::string::npos);
    EXPECT_NE(page->body.find(">Pay</button>"), std::string::npos);
    const std::string checkout = CheckoutOf(page->body);
    // Fatal, because the payments below would mean nothing without a checkout.
    ASSERT_FALSE(checkout.empty());

    // Nothing is owed before the button is pressed.
    EXPECT_TRUE(ListData()["rewards"].empty());
    auto paid = Pay(checkout);
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->status, 200);
    EXPECT_NE(paid->body.find("Payment complete"), std::string::npos);
    // Pressing again (or reloading) pays nothing more.
    auto again = Pay(checkout);
    ASSERT_TRUE(again);
    EXPECT_NE(again->body.find("already made"), std::string::npos);

    json rewards = ListData()["rewards"];
    // Two presses of the button for one checkout leave a single order.
    ASSERT_EQ(rewards.size(), 1u) << rewards;
    EXPECT_EQ(rewards[0]["itemType"], 100);
    EXPECT_EQ(rewards[0]["itemCount"], 150);
    EXPECT_DOUBLE_EQ(rewards[0]["amount"].get<double>(), 1.99);
    EXPECT_FALSE(rewards[0]["orderId"].get<std::string>().empty());
}

TEST_F(Rewards, EachPaidOrderIsClaimedOnceAndAnsweredAgainOnlyToItsClaimer) {
    Buy(id_, "1.99", 150);
    Buy(liveUserId_, "9.99", 500);  // release mode names the user by liveUserId
    json listed = ListData()["rewards"];
    ASSERT_EQ(listed.size(), 2u);
    for (const json& reward : listed) EXPECT_EQ(reward["claimed"], false) << reward;
    const std::vector<std::string> ids = OrderIdsOf(listed);

    // The list names one order twice and adds an id that does not exist. Only one entry comes back
    // and the total is 150, so duplicates are not counted again and an unknown id does not spoil
    // the claim.
    json claimed = ClaimData({ids[0], ids[0], "unknown-order"});
    ASSERT_EQ(claimed["claim_rewards"].size(), 1u) << claimed;
    EXPECT_EQ(claimed["claim_rewards"][0]["orderId"], ids[0]);
    EXPECT_EQ(claimed["claim_rewards"][0]["itemCount"], 150);
    EXPECT_DOUBLE_EQ(claimed["rewardTotal"].get<double>(), 150.0);

    // The claimer's claim answer may have been lost: claiming again answers the same coins, with the new
    // order.
    json again = ClaimData(ids);
    EXPECT_EQ(OrderIdsOf(again["claim_rewards"]), ids) << again;
    EXPECT_EQ(again["claim_rewards"][0]["itemCount"], 150);
    EXPECT_EQ(again["claim_rewards"][1]["itemCount"], 500);
    // The total covers everything answered, 150 + 500 = 650, although the 150 had been claimed
    // before. It must not be read as the newly claimed coins only.
    EXPECT_DOUBLE_EQ(again["rewardTotal"].get<double>(), 650.0);
    // Repeating the claim gives an identical answer, so a client may safely retry it.
    EXPECT_EQ(ClaimData(ids), again);

    // The claimer keeps seeing them, marked claimed, latest claim first; nobody else is shown or given them.
    server_.App().Clock().Advance(1000);
    json stillListed = ListData()["rewards"];
    ASSERT_EQ(stillListed.size(), 2u) << stillListed;
    for (const json& reward : stillListed) {
        EXPECT_EQ(reward["claimed"], true) << reward;
        EXPECT_GT(reward["claimedAt"].get<std::int64_t>(), 0) << reward;
    }
    // A client with a missing or empty installId must not match the claimer either, so it goes
    // through the same checks as the second device.
    for (const char* other : {kTablet, static_cast<const char*>(nullptr), ""}) {
        const std::string who = other ? other : "(none)";
        EXPECT_TRUE(ListData(other)["rewards"].empty()) << who;
        EXPECT_TRUE(ClaimData(ids, other)["claim_rewards"].empty()) << who;
    }
}

TEST_F(Rewards, OrdersStillOwedAreListedFirstAndClaimedOnesOnlyForAWeek) {
    ServerClock& clock = server_.App().Clock();
    const std::int64_t start = 1'700'000'000'000;
    // Pinning fixes the clock in milliseconds, which makes the claim time and the window's edge
    // below exact.
    clock.Pin(start);
    Buy(id_, "1.99", 150);
    const std::string first = ListData()["rewards"][0]["orderId"];
    ClaimData({first});
    clock.Advance(60 * 1000);
    Buy(id_, "4.99", 250);
    json listed = ListData()["rewards"];
    ASSERT_EQ(listed.size(), 2u) << listed;
    // The newer order of 250 comes first because it is still owed, ahead of the claimed one.
    EXPECT_EQ(listed[0]["claimed"], false);
    EXPECT_EQ(listed[0]["itemCount"], 250);
    EXPECT_EQ(listed[1]["orderId"], first);
    // The clock counts milliseconds but claimedAt is in seconds: 1,700,000,000,000 becomes
    // 1,700,000,000.
    EXPECT_EQ(listed[1]["claimedAt"], start / 1000);

    // The first order was claimed at the start time, so here its claim is one second younger than
    // the limit and still listed. The next step makes it exactly as old as the limit, and it drops
    // out: the window excludes its end.
    clock.Pin(start + RewardStore::kClaimedListedSeconds * 1000 - 1000);
    EXPECT_EQ(ListData()["rewards"].size(), 2u) << "one second inside the window";
    clock.Advance(1000);
    json late = ListData()["rewards"];
    ASSERT_EQ(late.size(), 1u) << late;
    // What remains is the owed order; the window does not apply to orders nobody has claimed.
    EXPECT_EQ(late[0]["claimed"], false);
    // Out of the list, the claim still answers its claimer the same coins: it is the same order.
    EXPECT_EQ(ClaimData({first})["claim_rewards"][0]["itemCount"], 150);
}

TEST_F(Rewards, ConcurrentClaimsOfOneOrderGiveItToOneInstallation) {
    Buy(id_, "4.99", 250);
    const std::string orderId = ListData()["rewards"][0]["orderId"];
    // Atomic because all the client threads add to it.
    std::atomic<int> credited{0};
    std::vector<std::thread> clients;
    for (int i = 0; i < 8; ++i) {
        clients.emplace_back([&, i] {
            // Each thread poses as a different installation; with a shared id, every one would be
            // answered as the claimer and the sum would be 8.
            const std::string installId = "install-" + std::to_string(i);
            auto reply = server_.PostPlain(
                kClaim, {{"rewardOrderIds", {orderId}}, {"userId", std::stoi(id_)}, {"installId", installId}},
                id_);
            json data = server_.DecryptData(reply.Data());
            // Losing a race is not an error: the reply holds an empty list and adds 0.
            if (data.is_object()) credited += static_cast<int>(data["claim_rewards"].size());
        });
    }
    // The threads use the test's locals by reference, so they must end before the sum is read and
    // the locals go.
    for (auto& client : clients) client.join();
    EXPECT_EQ(credited.load(), 1);
}

TEST_F(Rewards, AClaimNamingAnotherUsersOrderIsRefusedWhole) {
    Buy(id_, "1.99", 150);
    const std::string orderId = ListData()["rewards"][0]["orderId"];
    const std::string otherId = server_.RegisterAndLogin("other@example.com", "secret1")["id"];
    Buy(otherId, "1.99", 150);
    const std::string otherOrder = [&] {
        // No installId is sent, yet the order is listed: owed orders are shown without one, and
        // only claimed ones depend on the claimer.
        auto reply = server_.PostPlain(kList, {{"uuid", "d"}, {"userId", std::stoi(otherId)}}, otherId);
        return server_.DecryptData(reply.Data())["rewards"][0]["orderId"].get<std::string>();
    }();
    // The user's own order stands before the foreign one, so a claim that worked through the list
    // and stopped at the first bad entry would already have taken it. The checks below show that
    // the request is all or nothing.
    auto reply = server_.PostPlain(
        kClaim,
        {{"rewardOrderIds", {otherOrder, orderId}}, {"userId", std::stoi(otherId)}, {"installId", kTablet}},
        otherId);
    EXPECT_EQ(reply.Code(), ResultCodes::kMalformedRequest) << reply.body;
    EXPECT_FALSE(reply.Message().empty());
    // Neither order was claimed: the other user's own order is still owed to them, and ours to us.
    json ours = ListData()["rewards"];
    ASSERT_EQ(ours.size(), 1u);
    EXPECT_EQ(ours[0]["claimed"], false);
    auto theirs = server_.PostPlain(kList, {{"uuid", "d"}, {"userId", std::stoi(otherId)}}, otherId);
    EXPECT_EQ(server_.DecryptData(theirs.Data())["rewards"][0]["claimed"], false);
}

TEST(RewardStoreSchema, AFileOfAnEarlierVersionGainsTheClaimerAndKeepsItsOrders) {
    TempFolder folder;
    const std::string path = folder.File("old.sqlite");
    {
        auto db = Database::Open(path);
        ASSERT_TRUE(db);
        // This older table has no column for the claimer. One of its orders is owed, with a null
        // claimed_at, and the other was claimed at time 2.
        ASSERT_TRUE(
            db->Exec("CREATE TABLE orders(order_id TEXT PRIMARY KEY, user_id INTEGER NOT NULL, item_type "
                     "INTEGER NOT NULL,"
                     " item_count INTEGER NOT NULL, amount REAL NOT NULL, currency TEXT NOT NULL, paid_at "
                     "INTEGER NOT NULL,"
                     " claimed_at INTEGER);"
                     "INSERT INTO orders VALUES('owed', 7, 100, 150, 1.99, 'USD', 1, NULL);"
                     "INSERT INTO orders VALUES('done', 7, 100, 250, 4.99, 'USD', 1, 2);"));
    }
    auto db = Database::Open(path);
    ASSERT_TRUE(db);
    ServerClock clock;
    RewardStore store(*db, clock, 3600);
    // The store's queries come after the upgrade, since the old table lacks what they need to tell
    // claimers apart.
    ASSERT_TRUE(SchemaMigrations::Apply(*db));
    ASSERT_TRUE(SchemaMigrations::Apply(*db)) << "opening it again changes nothing";
    // An order claimed before claimers were recorded belongs to no installation: it is not answered again.
    auto listed = store.Listed(7, "install", 10);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].orderId, "owed");
    // Asking for both still succeeds: the order with no recorded claimer is left out of the answer
    // instead of failing the claim.
    auto claim = store.Claim(7, "install", {"owed", "done"});
    ASSERT_TRUE(claim.status.ok());
    ASSERT_EQ(claim.claimed.size(), 1u);
    EXPECT_EQ(claim.claimed[0].orderId, "owed");
    // This counts only orders claimed by this very call, unlike the claimed list, which may also
    // repeat earlier ones for their claimer.
    EXPECT_EQ(claim.newlyClaimed, 1);
}

TEST_F(Rewards, PagesForUnknownUsersOrPacksOfferNoPayButton) {
    struct Case {
        std::string userId;
        std::string amount;
        int coins;
        std::string currency;
        int status;
    };
    // The text "ID" is replaced by the fixture user's id in the loop. A bad user gives 403 and a
    // bad pack 400, and a price must belong to the coins named with it: 0.01 for 5000 coins fails
    // while 29,99 passes. The same 150 coins at 1.99 are refused in roubles but accepted at 199.
    const std::vector<Case> cases = {
        {"test", "1.99", 150, "", 403},                                    // nobody signed in
        {"999999", "1.99", 150, "", 403},                                  // no such user
        {"", "1.99", 150, "", 403},        {"ID", "0.01", 5000, "", 400},  // price changed in the address
        {"ID", "1.99", 151, "", 400},                                      // no such pack
        {"ID", "1.99", 150, "RUS", 400},                                   // rouble pages carry rouble prices
        {"ID", "abc", 150, "", 400},       {"ID", "199", 150, "RUS", 200},
        {"ID", "29,99", 5000, "", 200},     // decimal comma of the device's number format
        {"ID", "14.99", 1000, "EUR", 200},  // other currencies keep the dollar price
    };
    for (const auto& c : cases) {
        auto page = OpenPage(c.userId == "ID" ? id_ : c.userId, c.amount, c.coins, c.currency);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->status, c.status) << c.userId << " " << c.amount << " " << c.coins;
        // The form has to be present exactly when the page answers 200.
        EXPECT_EQ(CheckoutOf(page->body).empty(), c.status != 200) << c.amount;
    }
    auto rouble = OpenPage(id_, "199", 150, "RUS");
    EXPECT_NE(rouble->body.find("199 \u20BD"), std::string::npos);
}

TEST_F(Rewards, UnknownExpiredOrForgedCheckoutsPayNothing) {
    auto page = OpenPage(id_, "1.99", 150);
    const std::string checkout = CheckoutOf(page->body);
    // An id of the right shape that was never issued, an empty one and a piece of markup; the last
    // must not come back in the error page.
    for (const std::string& forged :
         {std::string("0123456789abcdef0123456789abcdef"), std::string(""), std::string("<script>")}) {
        auto paid = Pay(forged);
        ASSERT_TRUE(paid);
        EXPECT_EQ(paid->status, 404);
        EXPECT_EQ(paid->body.find("<script>"), std::string::npos);
    }
    // Moves the clock 3,601,000 ms ahead, one second more than an hour, after which the genuine
    // checkout is refused just like a forged one.
    server_.App().Clock().Pin(server_.App().Clock().NowMs() + 3601 * 1000);
    auto late = Pay(checkout);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->status, 404);
    // None of the refused payments left an order behind.
    EXPECT_TRUE(ListData()["rewards"].empty());
}

TEST_F(Rewards, RefusesUnknownUsersAndMalformedClaims) {
    auto unknown = server_.PostPlain(kList, {{"uuid", "d"}, {"userId", 424242}});
    EXPECT_EQ(unknown.Code(), ResultCodes::kUnknownUser);
    EXPECT_FALSE(unknown.Message().empty());
    const int user = std::stoi(id_);
    // Covers a null, an empty list, a bare text and a list of numbers. The empty list is refused
    // as well, not answered with zero rewards, so a client with nothing to claim must not send the
    // request.
    for (const json& ids : {json(nullptr), json::array(), json("order"), json::array({1, 2})}) {
        auto reply = server_.PostPlain(kClaim, {{"rewardOrderIds", ids}, {"userId", user}}, id_);
        EXPECT_EQ(reply.Code(), ResultCodes::kMalformedRequest) << ids;
    }
}

}  // namespace
}  // namespace server::test
