#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "account/api/JsonCodec.h"
#include "account/pay/PayNetRecords.h"
#include "account/session/LoginNetRecords.h"

using namespace UserLogin;

namespace {

// Reads `text` into a T and writes the record again: what the client would send, or log, for it.
template <class T>
std::string RoundTrip(const std::string& text) {
    T record{};
    std::string error;
    if (!JsonCodec<T>::Read(Json::parse(text), record, error)) return "read failed: " + error;
    return JsonCodec<T>::Write(record).dump();
}

struct Case {
    const char* record;
    std::function<std::string(const std::string&)> roundTrip;
    std::string text;
};

// Every member of every record, in the order the wire carries them: a record that named a member twice
// differently, dropped one or moved one would change its text.
TEST(NetRecordsTest, EveryRecordWritesBackTheTextItWasReadFrom) {
    const std::string base = R"("basic":{"productId":7},"user_id":"u-1")";
    const std::string reward =
        R"({"amount":2.5,"itemType":1,"itemCount":300,"orderId":"o-1","claimed":true})";
    const std::vector<Case> cases = {
        {"LoginNetSendLogin", RoundTrip<LoginNetSendLogin>,
         "{" + base + R"(,"email":"a@b.c","password":"pw"})"},
        {"LoginNetSendRegister", RoundTrip<LoginNetSendRegister>,
         "{" + base + R"(,"email":"a@b.c","password":"pw"})"},
        {"LoginNetSendGetSecureCode", RoundTrip<LoginNetSendGetSecureCode>,
         "{" + base + R"(,"email":"a@b.c"})"},
        {"LoginNetSendResetPwd", RoundTrip<LoginNetSendResetPwd>,
         "{" + base + R"(,"captcha":"1234","email":"a@b.c","newPassword":"new"})"},
        {"LoginNetSendVistorLogin", RoundTrip<LoginNetSendVistorLogin>,
         "{" + base + R"(,"uuid":"d-9","userId":"42","timeZone":"3"})"},
        {"LoginNetGetGetCoin", RoundTrip<LoginNetGetGetCoin>,
         "{" + base + R"(,"goldCoin":9000000000,"userId":"42"})"},
        {"DeleteAccount", RoundTrip<DeleteAccount>, "{" + base + "}"},
        {"LoginNetRequestBare", RoundTrip<LoginNetRequestBare>, R"({"basic":{},"user_id":null})"},
        {"LoginNetBackLogin", RoundTrip<LoginNetBackLogin>, R"({"id":"42","liveUserId":"live-42"})"},
        {"LoginNetBackVisitorLogin", RoundTrip<LoginNetBackVisitorLogin>, R"({"id":"42","token":"t"})"},
        {"LoginNetBackRefreshToken", RoundTrip<LoginNetBackRefreshToken>,
         "{" + base + R"(,"expireTime":3600,"token":"t"})"},
        {"LoginNetBackRegister", RoundTrip<LoginNetBackRegister>, "{}"},
        {"LoginNetBackResetPwd", RoundTrip<LoginNetBackResetPwd>, "{}"},
        {"LoginEmpty", RoundTrip<LoginEmpty>, "{}"},
        {"PayNetPostRewardList", RoundTrip<PayNetPostRewardList>,
         "{" + base + R"(,"uuid":"d-9","userId":42,"installId":"i-1"})"},
        {"PayNetPostClaim", RoundTrip<PayNetPostClaim>,
         "{" + base + R"(,"rewardOrderIds":["o-1","o-2"],"userId":42,"installId":"i-1"})"},
        {"PayNetReward", RoundTrip<PayNetReward>, reward},
        {"PayNetGetRewardList", RoundTrip<PayNetGetRewardList>, R"({"rewards":[)" + reward + "]}"},
        {"PayNetGetClaim", RoundTrip<PayNetGetClaim>,
         R"({"claim_rewards":[)" + reward + R"(],"rewardTotal":2.5})"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.roundTrip(c.text), c.text) << c.record;
}

// Reading is lenient where the servers differ and strict where a value cannot be meant: an absent or null
// member keeps its default, a number stands for a text, and a value of another kind is the record's error.
TEST(NetRecordsTest, AbsentNullAndWrongKindMembers) {
    EXPECT_EQ(RoundTrip<LoginNetBackLogin>(R"({"id":12,"liveUserId":null,"extra":true})"),
              R"({"id":"12","liveUserId":""})");
    EXPECT_EQ(RoundTrip<LoginNetSendLogin>(R"({"email":"a@b.c"})"),
              R"({"basic":{},"user_id":null,"email":"a@b.c","password":""})");
    EXPECT_EQ(RoundTrip<PayNetReward>(R"({"amount":1,"itemType":"2","itemCount":3,"orderId":"o"})"),
              R"({"amount":1.0,"itemType":2,"itemCount":3,"orderId":"o","claimed":false})");
    EXPECT_EQ(RoundTrip<LoginNetSendLogin>(R"({"email":true,"password":"pw"})"),
              R"(read failed: member "email": expected a text, got boolean)");
    EXPECT_EQ(RoundTrip<PayNetGetRewardList>(R"({"rewards":[{"amount":"lots"}]})"),
              R"(read failed: member "rewards": member "amount": expected a number, got string)");
    EXPECT_EQ(RoundTrip<LoginNetBackVisitorLogin>("[1]"),
              "read failed: expected a JSON object for LoginNetBackVisitorLogin, got array");
}

}  // namespace
