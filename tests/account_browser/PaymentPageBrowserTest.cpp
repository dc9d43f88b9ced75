#include <gtest/gtest.h>

#include <string>

#include "E2eSupport.h"
#include "HeadlessBrowser.h"
#include "account/pay/WebPayManager.h"
#include "engine/platform/Preferences.h"

namespace account_browser {
namespace {

using namespace UserLogin;

// The hosted payment page in a real browser: the address the game builds shows the pack and its price, "Pay"
// records the order, and the game's reward polling credits the coins once.
TEST(PaymentPageBrowserTest, PayingOnThePageCreditsTheCoins) {
    if (HeadlessBrowser::Find().empty())
        GTEST_SKIP() << "chromium is not installed (Debian package chromium)";
    account_e2e::ServerWorld w;
    ASSERT_NE(w.server.port(), 0) << w.server.error();
    auto registered = w.Register("browser@example.com", "hunter22");
    ASSERT_EQ(registered.code, 200) << registered.message;
    auto login = w.Login("browser@example.com", "hunter22");
    ASSERT_TRUE(w.Client().isLogin());
    engine::Preferences::SetFloat("para", 5.0f);

    const std::string address = WebPayManager::Instance().RequestPay(23, nullptr);
    ASSERT_FALSE(address.empty());
    HeadlessBrowser browser;
    ASSERT_EQ(browser.error(), "");
    ASSERT_TRUE(browser.Navigate(address)) << address;
    auto text = browser.Evaluate("document.body.innerText");
    ASSERT_TRUE(text && text->is_string());
    const std::string shown = text->get<std::string>();
    EXPECT_NE(shown.find("+500 coins"), std::string::npos) << shown;
    EXPECT_NE(shown.find("9.99"), std::string::npos) << shown;
    EXPECT_NE(shown.find("browser@example.com"), std::string::npos) << shown;

    ASSERT_TRUE(browser.Evaluate("document.querySelector('button[type=submit]').click(), true"));
    ASSERT_TRUE(browser.WaitFor("document.title === 'Payment complete'"))
        << browser.Evaluate("document.body.innerText")->dump();

    ASSERT_TRUE(w.run.RunUntil([] { return engine::Preferences::GetFloat("para", 0) > 5.0f; }, 30));
    w.run.RunPaced(11.0);  // two more polls credit nothing more
    EXPECT_FLOAT_EQ(engine::Preferences::GetFloat("para", 0), 505.0f);
}

}  // namespace
}  // namespace account_browser
