/*
 * Checks the two request envelopes and the masking of logged JSON. A plain envelope puts the
 * readable payload in requestData and leaves the signing fields empty; a sealed one puts
 * ciphertext in request_data and carries the wrapped IV, signature and stamp beside the body.
 * Unseal reverses the sealed form with the server's private key and the shared signing key, so the
 * sealed tests judge the content and not just the format.
 */
#include <gtest/gtest.h>

#include "account/api/AESHelper.h"
#include "account/api/AccountKeys.h"
#include "account/api/ApiTransport.h"
#include "account/api/EnvelopeBuilder.h"
#include "account/api/LogMask.h"
#include "account/api/MD5Helper.h"
#include "account/session/LoginNetRecords.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Files.h"

namespace UserLogin {
namespace {

// The login id wins over an id the caller set, and an empty login id leaves the caller's value
// alone. With neither, user_id is written as null.
TEST(EnvelopeTest, PlainEnvelopeCarriesTheProductAndTheLoginId) {
    struct Case {
        const char* what;
        std::optional<std::string> callerUserId;
        std::string loginId;
        Json expectedUserId;
    } cases[] = {
        {"nobody signed in", std::nullopt, "", nullptr},
        {"signed in", std::nullopt, "42", "42"},
        {"signed in overrides the caller", std::string("7"), "42", "42"},
        {"the caller's id stays when nobody is signed in", std::string("7"), "", "7"},
    };
    for (const Case& c : cases) {
        LoginNetSendLogin payload;
        payload.email = "a@example.com";
        payload.password = "secret1";
        // A leftover basic block must be replaced as a whole: the comparison below allows
        // product_id and nothing else.
        payload.basic = {{"stale", Json("value")}};
        payload.user_id = c.callerUserId;
        EncryptionData data = EnvelopeBuilder::Plain(&payload, c.loginId);
        EXPECT_TRUE(data.rsaEncKey.empty() && data.sign.empty() && data.strStamp.empty()) << c.what;
        Json body = Json::parse(data.strData);
        EXPECT_EQ(body["request_data"], "") << c.what;
        EXPECT_EQ(body["sign"], "") << c.what;
        EXPECT_EQ(body["timestamp"], 0) << c.what;
        const Json& request = body["requestData"];
        EXPECT_EQ(request["basic"], Json({{"product_id", AccountKeys::Get().productId}})) << c.what;
        // JSON equality treats 5 and 5.0 as the same number, so the integer kind needs its own
        // check.
        EXPECT_TRUE(request["basic"]["product_id"].is_number_integer()) << c.what;
        EXPECT_EQ(request["user_id"], c.expectedUserId) << c.what;
        EXPECT_EQ(request["email"], "a@example.com") << c.what;
        EXPECT_EQ(request["password"], "secret1") << c.what;
    }
}

TEST(EnvelopeTest, PlainEnvelopeWithoutPayloadWritesNull) {
    // The record type is spelled out because it cannot be deduced from nullptr.
    Json body = Json::parse(EnvelopeBuilder::Plain<LoginNetSendLogin>(nullptr, "42").strData);
    EXPECT_TRUE(body["requestData"].is_null());
}

// What the reward service does with a sealed request: unwrap the IV, check the signature, decrypt.
struct Unsealed {
    std::string iv;
    Json payload;
    // Stays false when the key file or the wrapped IV cannot be read, so an early return fails the
    // tests that check it.
    bool signatureMatches = false;
};

// The steps depend on each other: the private key yields the IV, and only with the IV can
// request_data be decrypted. When decryption fails, payload stays null.
Unsealed Unseal(const EncryptionData& data) {
    Unsealed out;
    std::optional<std::string> pem =
        engine::Files::ReadAll(VOLKARAN_SOURCE_DIR "/server/keys/account-rsa-private.pem");
    std::optional<std::string> wrapped = engine::Crypto::Base64Decode(data.rsaEncKey);
    if (!pem || !wrapped) return out;
    out.iv = engine::Crypto::RsaPkcs1DecryptWithPem(*pem, *wrapped).value_or("");
    Json body = Json::parse(data.strData);
    const std::string cipher = body["request_data"].get<std::string>();
    const AccountKeys& keys = AccountKeys::Get();
    // The signature covers the Base64 ciphertext, not the plaintext, with the signing key before,
    // between and after ciphertext and stamp. Changing that order or the stamp's text form breaks
    // the match.
    out.signatureMatches = data.sign == MD5Helper::CreateMD5(keys.SIGN_KEY + cipher + keys.SIGN_KEY +
                                                             data.strStamp + keys.SIGN_KEY);
    std::optional<std::string> plain = AESHelper::Decrypt(cipher, out.iv);
    if (plain) out.payload = Json::parse(*plain);
    return out;
}

TEST(EnvelopeTest, SealedEnvelopeCanBeOpenedAndCheckedByTheService) {
    const int64_t before = ApiTransport::localTimeStampMill();
    EncryptionData data = EnvelopeBuilder::Sealed({{"userId", Json(7)}, {"note", Json("Привет")}},
                                                  {{"gaid", "device-1"}, {"version", "18"}});
    const int64_t after = ApiTransport::localTimeStampMill();

    Json body = Json::parse(data.strData);
    EXPECT_EQ(body["requestData"], "");
    EXPECT_EQ(body["sign"], "");
    // The time appears twice, as a number in the body and as text in strStamp. Each is held
    // between the two clock readings.
    EXPECT_GE(body["timestamp"].get<int64_t>(), before);
    EXPECT_LE(body["timestamp"].get<int64_t>(), after);
    EXPECT_GE(std::stoll(data.strStamp), before);
    EXPECT_LE(std::stoll(data.strStamp), after);
    EXPECT_EQ(data.sign.size(), 32u);

    Unsealed opened = Unseal(data);
    EXPECT_EQ(opened.iv.size(), 16u);
    EXPECT_TRUE(opened.signatureMatches);
    EXPECT_EQ(opened.payload["userId"], 7);
    EXPECT_EQ(opened.payload["note"], "Привет");
    // The map has no basic member here, so the second argument fills it.
    EXPECT_EQ(opened.payload["basic"], Json({{"gaid", "device-1"}, {"version", "18"}}));
}

// With a basic member already in the map, the second argument is ignored entirely, not merged.
// Sealing the same map twice must still give different IVs and so different ciphertexts.
TEST(EnvelopeTest, SealedEnvelopeKeepsTheCallersBasicAndUsesAFreshIvEachTime) {
    std::map<std::string, Json> map = {{"basic", Json({{"product_id", 5}})}, {"userId", Json(1)}};
    EncryptionData first = EnvelopeBuilder::Sealed(map, {{"gaid", "ignored"}});
    EncryptionData second = EnvelopeBuilder::Sealed(map, {{"gaid", "ignored"}});
    Unsealed a = Unseal(first), b = Unseal(second);
    EXPECT_EQ(a.payload["basic"], Json({{"product_id", 5}}));
    EXPECT_NE(a.iv, b.iv);
    EXPECT_NE(Json::parse(first.strData)["request_data"], Json::parse(second.strData)["request_data"]);
}

TEST(LogMaskTest, HidesSecretsAtAnyDepth) {
    const std::string text =
        R"({"requestData":{"email":"e@x.io","password":"p1","inner":[{"token":"t1"},{"deep":{"captcha":"1234"}}],)"
        R"("newPassword":"p2"},"token":null})";
    std::string masked = LogMask::Masked(text);
    // Searches the raw text as well as the parsed members, so a secret left anywhere in the output
    // is found, including inside arrays and nested objects.
    for (const char* secret : {"p1", "t1", "1234", "p2"})
        EXPECT_EQ(masked.find(secret), std::string::npos) << masked;
    Json parsed = Json::parse(masked);
    EXPECT_EQ(parsed["requestData"]["email"], "e@x.io");
    EXPECT_EQ(parsed["requestData"]["inner"][1]["deep"]["captcha"], LogMask::Mask);
    // A null under a secret name stays null, so the log still shows that no value was sent.
    EXPECT_TRUE(parsed["token"].is_null());
    // Masking works on JSON members; text that does not parse comes back unchanged.
    EXPECT_EQ(LogMask::Masked("not json, password=x"), "not json, password=x");
}

}  // namespace
}  // namespace UserLogin
