/*
 * Covers the way a request body is wrapped, signed and opened. The first test pins the text
 * folding and the digest of the signature; the others post to a running server, either with a body
 * and headers sealed by the test server's helper or with hand-written plain bodies. Sealed
 * requests carry the ciphertext in the body and the key, stamp, version and signature in headers,
 * so the tampering cases change one of these at a time and expect a coded refusal under HTTP 200.
 */
#include <gtest/gtest.h>

#include "TestServer.h"
#include "engine/platform/Crypto.h"
#include "server/EnvelopeCodec.h"
#include "server/ResultCodes.h"
#include "support/LoggedErrors.h"

namespace server::test {
namespace {

using engine::Crypto;
using nlohmann::json;

TEST(EnvelopeSignature, FoldsNonAsciiCharactersToOneQuestionMarkEach) {
    // Folding counts characters, not bytes: the emoji takes four bytes in UTF-8 and becomes one
    // question mark, and the two three-byte characters become two. The stray-byte literal is split
    // because a hex escape would otherwise take the following b as another digit.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain ASCII 123", "plain ASCII 123"},
        {"café", "caf?"},
        {"日本", "??"},
        {"a\U0001F600b", "a?b"},
        {"a\xff"
         "b",
         "a?b"},            // a stray byte
        {"\xe6\x97", "?"},  // a cut-off sequence at the end
    };
    for (const auto& [text, folded] : cases) EXPECT_EQ(EnvelopeCodec::AsciiFolded(text), folded) << text;
    // MD5 of SIGN_KEY + cipher + SIGN_KEY + stamp + SIGN_KEY, upper-case hex.
    EXPECT_EQ(EnvelopeCodec::Signature("K", "abc", "1"), Crypto::HexUpper(Crypto::Md5("KabcK1K")));
    // The stamp is folded as well as the cipher. The expected digest is written out, so this check
    // does not depend on the hashing helper used in the one above.
    EXPECT_EQ(EnvelopeCodec::Signature("", "caf", "é"), "333027B148FC48B3494F9B895F9C857A");  // MD5 "caf?"
}

TEST(Envelopes, ASealedLoginIsUnwrappedAndAnswered) {
    TestServer server;
    server.RegisterAndLogin("sealed@example.com", "secret1");
    // The by-URL sender's map: no product_id, the device header as "basic".
    auto sealed = server.Seal({{"email", "sealed@example.com"},
                               {"password", "secret1"},
                               {"basic", {{"version_code", "13"}, {"media_source", "af_organic"}}}});
    auto reply = server.Post("/hpay/sys/login", sealed.body, sealed.headers);
    ASSERT_EQ(reply.Code(), 200) << reply.body;
    EXPECT_FALSE(reply.Data()["id"].get<std::string>().empty());
    // The refusal for a wrong password shows that the sealed content was opened and compared, not
    // just accepted.
    auto wrong = server.Seal({{"email", "sealed@example.com"}, {"password", "wrong-password"}});
    EXPECT_EQ(server.Post("/hpay/sys/login", wrong.body, wrong.headers).Code(),
              ResultCodes::kWrongEmailOrPassword);
}

TEST(Envelopes, TamperedOrIncompleteSealsAreRefused) {
    TestServer server;
    // The signature covers only the cipher and the stamp, so a garbage key or a re-signed foreign
    // cipher gets as far as decryption, which logs these errors.
    testsupport::ExpectLoggedError badKey("Crypto: RSA decrypt: bad ciphertext");
    testsupport::ExpectLoggedError badData("Crypto: AES-CBC decrypt: bad ciphertext or padding");
    const json map{{"uuid", "d"}, {"userId", 1}};
    using Tamper = std::function<void(TestServer::Sealed&)>;
    // Returns a reference so that a case can edit the header in place; the name must be one that
    // the seal contains, as the iterator is used directly.
    auto header = [](TestServer::Sealed& s, const char* name) -> std::string& {
        return s.headers.find(name)->second;
    };
    const std::vector<std::pair<std::string, Tamper>> cases = {
        {"signature changed", [&](auto& s) { header(s, "s-encode-sign")[0] ^= 1; }},
        {"timestamp changed", [&](auto& s) { header(s, "s-encode-timestamp") += "1"; }},
        {"version changed", [&](auto& s) { header(s, "s-encode-v1") = "s0000"; }},
        {"rsa header missing", [&](auto& s) { s.headers.erase("s-encode-rsa"); }},
        {"rsa key garbage", [&](auto& s) { header(s, "s-encode-rsa") = "AAAA"; }},
        {"ciphertext changed",
         [&](auto& s) {
             json body = json::parse(s.body);
             std::string cipher = body["request_data"];
             // Swapping between A and B always changes the character yet keeps the text within the
             // Base64 alphabet.
             cipher[2] = cipher[2] == 'A' ? 'B' : 'A';
             body["request_data"] = cipher;
             s.body = body.dump();
         }},
        {"signature remade over a foreign ciphertext",
         [&](auto& s) {
             json body = json::parse(s.body);
             // The 32 bytes are two whole AES blocks, so the length alone does not give the
             // foreign cipher away.
             std::string cipher = Crypto::Base64Encode(std::string(32, 'x'));
             body["request_data"] = cipher;
             s.body = body.dump();
             header(s, "s-encode-sign") =
                 EnvelopeCodec::Signature(server.Keys().signKey, cipher, header(s, "s-encode-timestamp"));
         }},
    };
    // Every case gets a fresh seal because the tampering alters it in place.
    for (const auto& [name, tamper] : cases) {
        auto sealed = server.Seal(map);
        tamper(sealed);
        auto reply = server.Post("/hpay/reward/list", sealed.body, sealed.headers);
        EXPECT_EQ(reply.httpStatus, 200) << name;
        EXPECT_TRUE(reply.Code() == ResultCodes::kBadSignature ||
                    reply.Code() == ResultCodes::kMalformedRequest)
            << name << ": " << reply.body;
        EXPECT_FALSE(reply.Message().empty()) << name;
    }
}

TEST(Envelopes, MalformedPlainRequestsAreAnsweredNotCrashedOn) {
    TestServer server;
    // An empty requestData beside a request_data is handled as a sealed request, and fails on its
    // signature. Product 9 is refused as such although the password is missing too, so the product
    // check takes precedence. Fields of the wrong type end as a failed login, and bytes that are
    // not UTF-8 as a malformed request.
    const std::vector<std::pair<std::string, int>> bodies = {
        {"", ResultCodes::kMalformedRequest},
        {"not json", ResultCodes::kMalformedRequest},
        {"[1,2]", ResultCodes::kMalformedRequest},
        {R"({"requestData": "text"})", ResultCodes::kMalformedRequest},
        {R"({"requestData": "", "request_data": "c2VhbGVk"})", ResultCodes::kBadSignature},
        {R"({"requestData": {"email": "a@b.co", "basic": {"product_id": 9}}})", ResultCodes::kUnknownProduct},
        {R"({"requestData": {"email": ["a"], "password": {"x": 1}, "basic": {"product_id": 21001}}})",
         ResultCodes::kWrongEmailOrPassword},
        {"{\"requestData\": {\"email\": \"\xff\xfe\"}}", ResultCodes::kMalformedRequest},
    };
    for (const auto& [body, code] : bodies) {
        auto reply = server.Post("/hpay/sys/login", body);
        EXPECT_EQ(reply.httpStatus, 200) << body;
        EXPECT_EQ(reply.Code(), code) << body;
        EXPECT_FALSE(reply.Message().empty()) << body;
    }
    // A product_id given as text of our number is ours too.
    auto text = server.Post(
        "/hpay/sys/register",
        R"({"requestData": {"email": "t@b.co", "password": "secret1", "basic": {"product_id": "21001"}}})");
    EXPECT_EQ(text.Code(), 200) << text.body;
}

}  // namespace
}  // namespace server::test
