/*
 * Pins the fixed table of payment apps and the named orderings over it. The first test checks the
 * table's size and ends, the lookup by name and the texts an app gives about itself. The second
 * looks each ordering up by name and checks that it holds ten different known apps. The counts are
 * written out here, so adding an app or resizing an ordering means changing them too.
 */
#include <gtest/gtest.h>

#include <set>

#include "account/currency/PayApp.h"
#include "account/currency/PayAppSort.h"

namespace {

using currency::PayApp;
using currency::PayAppSort;

TEST(PayAppTest, EveryAppOnceWithItsInputType) {
    EXPECT_EQ(PayApp::All().size(), 51u);
    EXPECT_EQ(PayApp::PayAppMap().size(), 51u);  // no name twice
    struct Case {
        const char* name;
        int32_t type;
    } cases[] = {{"DANA", PayApp::TEL},          {"MobileCarriersBalance", PayApp::TEL},
                 {"Messenger", PayApp::ACCOUNT}, {"BitCoins", PayApp::ACCOUNT},
                 {"PAGBANK", PayApp::EMAIL},     {"PagSeguro", PayApp::ACCOUNT},
                 {"PIX", PayApp::PIX_ACCOUNT},   {"RakutenPay", PayApp::ACCOUNT},
                 {"Lazada", PayApp::TEL_EMAIL}};
    for (const auto& c : cases) {
        const PayApp* app = PayApp::NameToPayApp(c.name);
        // Ends the test on an unknown name, since the next line dereferences app.
        ASSERT_NE(app, nullptr) << c.name;
        EXPECT_EQ(app->InputType(), c.type) << c.name;
    }
    EXPECT_EQ(PayApp::All().front().Name(), "DANA");
    EXPECT_EQ(PayApp::All().back().Name(), "Lazada");
    EXPECT_EQ(PayApp::NameToPayApp("paypal"), nullptr);  // names are exact
    EXPECT_EQ(PayApp::NameToPayApp(""), nullptr);
    const PayApp* pix = PayApp::NameToPayApp("PIX");
    EXPECT_EQ(pix->logoUrl(), "ui://SRedeemUI/logo_PIX");
    EXPECT_EQ(pix->iconUrl(), "ui://SRedeemUI/icon_PIX");
    EXPECT_EQ(pix->ToString(), "PIX,6");
}

TEST(PayAppTest, OrderingsNameTenKnownAppsEach) {
    for (const char* name :
         {"SortA", "SortB", "SortC", "SortD", "SortE", "SortF", "SortG", "SortH", "SortI"}) {
        const auto* sort = PayAppSort::ByName(name);
        ASSERT_NE(sort, nullptr) << name;
        ASSERT_EQ(sort->size(), 10u) << name;
        // The set merges repeated pointers, so ten entries in it mean no app is listed twice. A
        // single null would still count as one of the ten, hence the separate check for it.
        std::set<const PayApp*> distinct(sort->begin(), sort->end());
        EXPECT_EQ(distinct.size(), 10u) << name;
        EXPECT_EQ(distinct.count(nullptr), 0u) << name << " names an app that does not exist";
    }
    EXPECT_EQ(PayAppSort::SortA().front()->Name(), "PayPal");
    EXPECT_EQ(PayAppSort::SortI()[1]->Name(), "PIX");
    EXPECT_EQ(PayAppSort::SortE().back()->Name(), "LinePay");
    EXPECT_EQ(PayAppSort::ByName("SortJ"), nullptr);
}

}  // namespace
