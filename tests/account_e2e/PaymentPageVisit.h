#pragma once
#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

namespace account_e2e {

// What a player's browser does on the hosted page of a 150-coin pack: open the address the game opened
// (on the service at `port`), press "Pay".
inline void PayOnThePage(const std::string& address, int port) {
    httplib::Client browser("127.0.0.1", port);
    auto page = browser.Get(address.substr(address.find("/pay?")));
    ASSERT_TRUE(page);
    ASSERT_EQ(page->status, 200) << page->body;
    const std::string marker = "name=\"checkout\" value=\"";
    size_t at = page->body.find(marker);
    ASSERT_NE(at, std::string::npos) << page->body;
    at += marker.size();
    const std::string checkout = page->body.substr(at, page->body.find('"', at) - at);
    EXPECT_NE(page->body.find("+150 coins"), std::string::npos);
    auto paid = browser.Post("/pay/confirm", "checkout=" + checkout, "application/x-www-form-urlencoded");
    ASSERT_TRUE(paid);
    ASSERT_EQ(paid->status, 200) << paid->body;
    EXPECT_NE(paid->body.find("Payment complete"), std::string::npos);
}

}  // namespace account_e2e
