// The hosted payment page's form handling, down to the orders it makes: the page is shown for a fuzzed query,
// its "Pay" form is confirmed (with the checkout the page carries, or a fuzzed one), and the user's orders
// are listed and claimed as the reward service does. The service holds orders, so checkout, confirm, listing
// and claim all see fuzzed data.
// Input: a flags byte (bit 0: the query names the signed-in user; bit 1: the form carries the first line of
// the input as its checkout id), then that line, then the query ("name=value&...").
#include "server/PaymentPage.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "server/AccountStore.h"
#include "server/CoinPacks.h"
#include "server/Database.h"
#include "server/DeploymentKeys.h"
#include "server/EnvelopeCodec.h"
#include "server/RewardApi.h"
#include "server/RewardStore.h"
#include "server/SchemaMigrations.h"
#include "server/ServerClock.h"

namespace {

// One service in memory with one signed-in visitor.
struct Service {
    std::unique_ptr<server::Database> db = server::Database::Open(":memory:");
    server::ServerClock clock;
    server::AccountStore accounts{*db, clock, server::AccountStore::Settings{.passwordIterations = 1000}};
    server::RewardStore rewards{*db, clock, 3600};
    std::optional<server::CoinPacks> packs;
    std::unique_ptr<server::PaymentPage> page;
    std::optional<server::DeploymentKeys> keys;
    std::unique_ptr<server::EnvelopeCodec> codec;
    std::unique_ptr<server::RewardApi> api;
    server::AccountStore::User user;

    Service() {
        clock.Pin(1700000000000);
        std::string error;
        packs = server::CoinPacks::Load(std::string(VOLKARAN_SOURCE_DIR) + "/server/packs.json", error);
        if (!packs || !db || !server::SchemaMigrations::Apply(*db)) fuzz::Fail();
        page = std::make_unique<server::PaymentPage>(accounts, rewards, *packs);
        const std::string source = VOLKARAN_SOURCE_DIR;
        keys = server::DeploymentKeys::Load(source + "/content/config/deployment.json",
                                            source + "/server/keys", error);
        if (!keys) fuzz::Fail();
        codec = std::make_unique<server::EnvelopeCodec>(*keys);
        api = std::make_unique<server::RewardApi>(accounts, rewards, *codec, clock);
        auto visitor = accounts.VisitorLogin("fuzz-device", "");
        if (!visitor.status.ok()) fuzz::Fail();
        user = visitor.user;
    }
};

// Made again now and then, so its orders do not grow without end.
Service& TheService() {
    static std::unique_ptr<Service> service;
    static long runs = 0;
    if (!service || ++runs % 500 == 0) {
        service.reset();
        service = std::make_unique<Service>();
    }
    return *service;
}

server::PaymentPage::Query QueryOf(std::string_view text) {
    server::PaymentPage::Query query;
    while (!text.empty()) {
        std::string_view value = fuzz::TakeUntil(text, '&');
        const std::string_view name = fuzz::TakeUntil(value, '=');
        query.emplace(std::string(name), std::string(value));
    }
    return query;
}

// The checkout id the page's form carries, or "".
std::string FormCheckout(const std::string& body) {
    static const std::string mark = "name=\"checkout\" value=\"";
    const size_t at = body.find(mark);
    if (at == std::string::npos) return {};
    const size_t start = at + mark.size();
    return body.substr(start, body.find('"', start) - start);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    Service& service = TheService();
    const uint8_t flags = fuzz::TakeByte(data, size);
    std::string_view rest = fuzz::Text(data, size);
    const std::string line = std::string(fuzz::TakeUntil(rest, '\n'));
    server::PaymentPage::Query query = QueryOf(rest);
    if (flags & 1) {
        query.erase("userId");
        query.emplace("userId", std::to_string(service.user.id));
    }

    const server::PaymentPage::Html shown = service.page->Show(query);
    if (shown.status != 200 && shown.status != 400 && shown.status != 403 && shown.status != 500)
        fuzz::Fail();
    const std::string formCheckout = FormCheckout(shown.body);
    if (shown.status == 200 && formCheckout.empty()) fuzz::Fail();
    const std::string checkout = (flags & 2) ? line : formCheckout;

    (void)service.page->Confirm(checkout);
    // Confirming again answers the same order and makes no other.
    const auto first = service.rewards.Confirm(checkout);
    const auto again = service.rewards.Confirm(checkout);
    if (first.status.ok() != again.status.ok() || first.checkout.orderId != again.checkout.orderId)
        fuzz::Fail();

    const std::string installId = line.substr(0, 64);
    std::vector<std::string> ids;
    for (const auto& reward : service.rewards.Listed(service.user.id, installId, 100))
        ids.push_back(reward.orderId);
    if (ids.size() > 100) fuzz::Fail();
    if (!ids.empty()) {
        const auto claimed = service.rewards.Claim(service.user.id, installId, ids);
        // The same installation claiming again is answered the same orders, none of them new.
        const auto repeated = service.rewards.Claim(service.user.id, installId, ids);
        if (claimed.status.ok() != repeated.status.ok() || repeated.newlyClaimed != 0) fuzz::Fail();
        if (!installId.empty() && claimed.claimed.size() != repeated.claimed.size()) fuzz::Fail();
    }
    // The reward service's answers over the same orders.
    const nlohmann::json payload = {
        {"userId", service.user.id}, {"installId", line}, {"rewardOrderIds", ids}};
    for (const nlohmann::json& answer : {service.api->List(payload), service.api->Claim(payload)})
        if (!answer.is_object() || !answer.contains("code")) fuzz::Fail();
    return 0;
}
