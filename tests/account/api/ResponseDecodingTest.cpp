/*
 * Checks how LoginNetManager and WebPayManager turn the bytes of a server answer into a typed
 * response. Body builds the JSON envelope, ByteToResponseData reads code and message from it, and
 * the data member is then taken as JSON or decrypted first, with different leniency in the two
 * clients. A bad data member leaves dataObject empty but keeps the server's code, whereas an
 * unreadable envelope gives code -1. Callers therefore need to look at both the code and
 * dataObject before using a record.
 */
#include <gtest/gtest.h>

#include "account/api/AESHelper.h"
#include "account/api/AccountKeys.h"
#include "account/pay/WebPayManager.h"
#include "account/session/LoginNetManager.h"
#include "engine/core/Log.h"
#include "sdk/facade/Util.h"
#include "support/LoggedErrors.h"

namespace UserLogin {
namespace {

// Uses the configured key and vector because ByteToResponseData takes neither as an argument: the
// cipher text has to match what the clients decrypt with.
std::string Encrypted(const std::string& plain) {
    const AccountKeys& keys = AccountKeys::Get();
    return AESHelper::Encrypt(plain, keys.AES_KEY, keys.AES_INITVECTOR);
}

// An answer of the server's shape; without `data` the member is left out.
std::string Body(std::optional<Json> data) {
    Json body = {{"code", 200}, {"message", "fine"}, {"description", "d"}, {"timestamp", 1700000000000}};
    // nullopt and Json(nullptr) are different inputs: the first omits the member, the second
    // writes "data":null.
    if (data) body["data"] = *data;
    return body.dump();
}

// The same record type goes through both clients, so a difference between the two flags comes from
// the client and not from the record. The one row where they differ is plain JSON inside a text,
// which the login client parses and the pay client refuses.
TEST(ResponseDecodingTest, DataKindsIntoARecordForBothClients) {
    const Json object = {{"id", "7"}, {"liveUserId", "L7"}};
    struct Case {
        const char* what;
        std::optional<Json> data;
        bool loginGetsRecord;
        bool payGetsRecord;
    } cases[] = {
        {"object", object, true, true},
        {"text holding JSON", Json(object.dump()), true, false},
        {"encrypted text", Json(Encrypted(object.dump())), true, true},
        {"number", Json(5), false, false},
        {"array", Json::array({object}), false, false},
        {"boolean", Json(true), false, false},
        {"empty text", Json(""), false, false},
        {"text that is neither", Json("plain words"), false, false},
        {"null", Json(nullptr), false, false},
        {"no data member", std::nullopt, false, false},
        {"object of the wrong shape", Json({{"id", Json::array({1})}}), false, false},
    };
    for (const Case& c : cases) {
        // Data of a kind that is no record, or a text that is none, is said so in the log; an object of the
        // wrong shape only in the debug log, and an absent member not at all.
        SCOPED_TRACE(c.what);
        // A log line is required as soon as one client refuses a value that is neither null nor an
        // object. "text holding JSON" is true for login and false for pay, so it counts as
        // refused; "encrypted text" is true for both, so a line is merely allowed.
        const bool refused =
            c.data && !c.data->is_null() && !c.data->is_object() && !(c.loginGetsRecord && c.payGetsRecord);
        testsupport::ExpectLoggedError said(
            "cannot become|is not JSON of|expected a JSON object|Base64 decode|AES-CBC decrypt",
            refused ? testsupport::ExpectLoggedError::Need::AtLeastOne
                    : testsupport::ExpectLoggedError::Need::Maybe);
        auto login = LoginNetManager::ByteToResponseData<LoginNetBackLogin>(Body(c.data));
        auto pay = WebPayManager::ByteToResponseData<LoginNetBackLogin>(Body(c.data));
        for (auto [client, code, message, gotRecord, expected] :
             {std::tuple{"login", login.code, login.message, login.dataObject.has_value(), c.loginGetsRecord},
              std::tuple{"pay", pay.code, pay.message, pay.dataObject.has_value(), c.payGetsRecord}}) {
            // The server's code and message survive whatever the data was.
            EXPECT_EQ(code, 200) << c.what << " / " << client;
            EXPECT_EQ(message, "fine") << c.what << " / " << client;
            EXPECT_EQ(gotRecord, expected) << c.what << " / " << client;
        }
        if (c.loginGetsRecord) {
            EXPECT_EQ(login.dataObject->liveUserId, "L7") << c.what;
        }
        if (c.payGetsRecord) {
            EXPECT_EQ(pay.dataObject->id, "7") << c.what;
        }
        // The raw data stays in the response even when no record came of it, and an absent member
        // reads as null there.
        EXPECT_EQ(login.data, c.data.value_or(Json(nullptr))) << c.what;
    }
}

TEST(ResponseDecodingTest, BooleansTextsAndAnyValue) {
    // The login client takes a boolean as it is; the pay client only reads objects and texts.
    // The pay client says why a boolean is no value for it, and a text that is not JSON is tried as a cipher.
    testsupport::ExpectLoggedError said("cannot become Boolean|is not JSON of String|Base64 decode");
    auto loginBool = LoginNetManager::ByteToResponseData<bool>(Body(Json(true)));
    auto payBool = WebPayManager::ByteToResponseData<bool>(Body(Json(true)));
    ASSERT_TRUE(loginBool.dataObject);
    EXPECT_TRUE(*loginBool.dataObject);
    EXPECT_FALSE(payBool.dataObject);

    // A text that is not JSON and does not decrypt is itself the value when a text is wanted.
    EXPECT_EQ(LoginNetManager::ByteToResponseData<std::string>(Body(Json("hello"))).dataObject, "hello");
    EXPECT_EQ(WebPayManager::ByteToResponseData<std::string>(Body(Json("hello"))).dataObject, "hello");
    // The decrypted text is parsed as JSON in its turn, so the quotes inside the cipher are
    // consumed and the value is inner without them.
    EXPECT_EQ(WebPayManager::ByteToResponseData<std::string>(Body(Json(Encrypted("\"inner\"")))).dataObject,
              "inner");

    // With Json as the wanted type there is no record shape to satisfy, so the object is handed
    // over as it stands.
    auto any = LoginNetManager::ByteToResponseData<Json>(Body(Json({{"goldCoin", 3}})));
    ASSERT_TRUE(any.dataObject);
    EXPECT_EQ((*any.dataObject)["goldCoin"], 3);
}

TEST(ResponseDecodingTest, AnswersThatAreNotTheResponseShapeCarryCodeMinusOne) {
    struct Case {
        const char* what;
        std::optional<std::string> bytes;
    } cases[] = {
        {"no answer", std::nullopt},
        {"not JSON", std::string("<html>502 Bad Gateway</html>")},
        {"JSON but not an object", std::string("[1,2]")},
        {"code of the wrong kind", std::string(R"({"code":"abc","data":{}})")},
        {"not UTF-8", std::string("{\"code\":200,\"message\":\"\xff\xfe\"}")},
    };
    for (const Case& c : cases) {
        // A new capture for each row keeps an error logged for one answer from satisfying the
        // check of the next.
        engine::LogCapture log;
        auto login = LoginNetManager::ByteToResponseData<LoginNetBackLogin>(c.bytes);
        auto pay = WebPayManager::ByteToResponseData<PayNetGetClaim>(c.bytes);
        EXPECT_EQ(login.code, -1) << c.what;
        EXPECT_EQ(pay.code, -1) << c.what;
        EXPECT_FALSE(login.isSuccess() || pay.isSuccess()) << c.what;
        EXPECT_EQ(login.message, "") << c.what;
        // Having no answer at all is not a decoding error, so that row must log nothing under this
        // prefix, while the rows with unreadable bytes must log one.
        EXPECT_EQ(log.Contains("[error] xqz eeee "), c.bytes.has_value()) << c.what;
    }
}

TEST(ResponseDecodingTest, PredicatesOfTheLoginAnswer) {
    struct Case {
        int code;
        const char* message;
        bool reject, force, emailOrPwd;
    } cases[] = {
        {200, "", false, false, false},
        {1002103, "Wrong e-mail or password.", false, false, true},
        {1002501, "Rejected", true, false, false},
        {1002503, "Rejected", true, false, false},
        {1002203, "Signed in elsewhere", false, true, false},
        {-1, "", false, false, false},
    };
    // At most one predicate holds in each row. None holds for 200 or for -1, so three false
    // answers do not mean that the login succeeded.
    for (const Case& c : cases) {
        LoginNetResponseData<LoginNetBackLogin> r;
        r.code = c.code;
        r.message = c.message;
        EXPECT_EQ(r.isRejectLogin(), c.reject) << c.code;
        EXPECT_EQ(r.isForceLogin(), c.force) << c.code;
        EXPECT_EQ(r.isEmailOrPwdError(), c.emailOrPwd) << c.code;
    }
}

// Each block has its own capture, so lines of one client cannot be mistaken for the other's. Both
// clients get the same number 5, yet only the login client writes its prefix; the pay client names
// the kind of the data instead.
TEST(ResponseDecodingTest, LogsTheDecodingErrorsOfEachClient) {
    {
        engine::LogCapture log;
        LoginNetManager::ByteToResponseData<LoginNetBackLogin>(Body(Json(5)));
        EXPECT_TRUE(log.Contains("[error] xqz eeee ")) << log.Text();
    }
    {
        engine::LogCapture log;
        WebPayManager::ByteToResponseData<LoginNetBackLogin>(Body(Json(5)));
        EXPECT_TRUE(log.Contains("[error] response data of kind number")) << log.Text();
        EXPECT_FALSE(log.Contains("xqz eeee")) << log.Text();
    }
    {
        engine::LogCapture log;
        // IsLog is a static switch shared by the whole process; it is on only around this call,
        // and is turned off before the check so that a failure cannot leave it on for later tests.
        sdk::Util::IsLog = true;
        WebPayManager::ByteToResponseData<LoginNetBackLogin>(Body(Json("garbage")));
        sdk::Util::IsLog = false;
        EXPECT_TRUE(log.Contains(
            "[debug] LoginNetManager->数据解密失败, 类型:LoginNetBackLogin \n--->>>> 数据:garbage \n"
            "--->>>>> Exception:"))
            << log.Text();
    }
}

}  // namespace
}  // namespace UserLogin
