// The credited-orders record of the web payment ("webPayCredited" in the preference store): whatever the
// stored value holds, it loads as a usable record, and an order recorded into it is there when it is read
// again, under the same installation id.
#include <string>

#include "FuzzSupport.h"
#include "account/pay/CreditedOrders.h"
#include "engine/platform/Preferences.h"

using UserLogin::CreditedOrders;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    engine::Preferences::SetString(CreditedOrders::PrefKey, fuzz::Text(data, size));
    CreditedOrders loaded = CreditedOrders::Load();
    if (loaded.installId().empty()) fuzz::Fail();
    for (const std::string& id : loaded.orderIds())
        if (!loaded.Contains(id)) fuzz::Fail();

    const std::string order = "fuzz-order-" + std::to_string(loaded.orderIds().size());
    loaded.RecordAndSave(order);
    if (loaded.orderIds().size() > CreditedOrders::Capacity) fuzz::Fail();
    CreditedOrders again = CreditedOrders::Load();
    if (again.installId() != loaded.installId() || !again.Contains(order) ||
        again.orderIds() != loaded.orderIds())
        fuzz::Fail();
    return 0;
}
