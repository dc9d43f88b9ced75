/*
 * Remembers which reward orders were credited, together with the installation's id, as one JSON
 * object in a single preference. Load either restores both or starts over with a new id and an
 * empty list. After that the object in memory is the working copy, and each newly recorded order
 * rewrites the whole value through Store.
 */
#include "account/pay/CreditedOrders.h"

#include <algorithm>

#include "account/api/JsonCodec.h"
#include "engine/core/Log.h"
#include "engine/platform/InstallationId.h"
#include "engine/platform/Preferences.h"

namespace UserLogin {
namespace {

// Parse and Store share these names. A changed name makes values already saved unreadable, and
// Load then drops their order ids.
constexpr const char* kInstallIdMember = "installId";
constexpr const char* kOrdersMember = "orders";

// The stored value, or an explanation of why it cannot be used.
bool Parse(const std::string& text, std::string& installId, std::deque<std::string>& orderIds,
           std::string& error) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so fails the next test.
    Json value = Json::parse(text, nullptr, false);
    if (!value.is_object()) return error = "not a JSON object", false;
    auto id = value.find(kInstallIdMember);
    // The type is checked before get_ref, which throws when the value is not a string.
    if (id == value.end() || !id->is_string() || id->get_ref<const std::string&>().empty())
        return error = "no installation id", false;
    auto orders = value.find(kOrdersMember);
    if (orders == value.end() || !orders->is_array()) return error = "no order list", false;
    for (const Json& order : *orders) {
        if (!order.is_string()) return error = "an order id that is not a text", false;
        // Ids are added while the list is still being checked, so a failure can leave some behind:
        // a list of "a", "b", 5 fails with two already added. Load clears them.
        orderIds.push_back(order.get<std::string>());
    }
    installId = id->get<std::string>();
    return true;
}

}  // namespace

CreditedOrders CreditedOrders::Load() {
    CreditedOrders credited;
    if (engine::Preferences::HasKey(PrefKey)) {
        std::string error;
        if (Parse(engine::Preferences::GetString(PrefKey), credited.installId_, credited.orderIds_, error)) {
            return credited;
        }
        // A new id keeps the service from answering earlier claims to a set that forgot them.
        engine::Log::Error(std::string("WebPayManager: the stored \"") + PrefKey + "\" cannot be read (" +
                           error + "); starting over as a new installation");
        credited.orderIds_.clear();
    }
    credited.installId_ = NewInstallId();
    // Stored at once, so the next Load finds this same id instead of making another.
    credited.Store();
    return credited;
}

bool CreditedOrders::Contains(std::string_view orderId) const {
    return std::find(orderIds_.begin(), orderIds_.end(), orderId) != orderIds_.end();
}

void CreditedOrders::RecordAndSave(const std::string& orderId) {
    // A known id keeps its place in the queue and causes no write.
    if (Contains(orderId)) return;
    // New ids go to the back, which keeps the oldest in front: with 1000 kept, the next one pushes
    // out the first. The loop also shortens a longer list that came from storage.
    orderIds_.push_back(orderId);
    while (orderIds_.size() > Capacity) orderIds_.pop_front();
    Store();
}

std::string CreditedOrders::NewInstallId() {
    return engine::InstallationId::RandomHexUpper(16);
}

void CreditedOrders::Store() const {
    Json orders = Json::array();
    for (const std::string& id : orderIds_) orders.push_back(id);
    engine::Preferences::SetString(PrefKey,
                                   Json{{kInstallIdMember, installId_}, {kOrdersMember, orders}}.dump());
    // Saved before returning, because the caller credits the coins only after the order is
    // recorded.
    engine::Preferences::Save();
}

}  // namespace UserLogin
