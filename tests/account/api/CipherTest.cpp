/*
 * Checks the AES, MD5, RSA and clock helpers of the account API against fixed vectors, round trips
 * and malformed input. The AES cases feed the Base64 text from Encrypt back into Decrypt, and
 * GenerateIV supplies the 16-character vectors that the RSA test then uses as its payload. Decrypt
 * reports failure as nullopt while RSAHelper::Encrypt reports it as an empty string, so callers
 * have to test the two differently. The RSA test also needs the private key file in the source
 * tree to pair with the configured public key.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "account/api/AESHelper.h"
#include "account/api/AccountKeys.h"
#include "account/api/ApiTransport.h"
#include "account/api/MD5Helper.h"
#include "account/api/RSAHelper.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Files.h"
#include "support/LoggedErrors.h"

namespace UserLogin {
namespace {

TEST(AESHelperTest, MatchesAKnownAes128CbcVector) {
    // openssl enc -aes-128-cbc -K <"0123456789abcdef"> -iv <"fedcba9876543210"> of "Volkaran coins".
    EXPECT_EQ(AESHelper::Encrypt("Volkaran coins", "0123456789abcdef", "fedcba9876543210"),
              "cEI8KilrDLYnnd1UJmrQaA==");
    EXPECT_EQ(AESHelper::Decrypt("cEI8KilrDLYnnd1UJmrQaA==", "0123456789abcdef", "fedcba9876543210"),
              "Volkaran coins");
}

TEST(AESHelperTest, RoundTripsTextUnderTheDeploymentKey) {
    const std::string iv = AESHelper::GenerateIV(16);
    // The lengths sit around the block boundary. Padding is added even to a text that already
    // fills its blocks, so "" gives 16 bytes, the 16-byte text gives 32, and 1000 bytes give (62 +
    // 1) * 16 = 1008.
    for (const std::string& text : {std::string(), std::string("a"), std::string("exactly16bytes!!"),
                                    std::string("Привет, ₽ 1.99 — ∞"), std::string(1000, 'x')}) {
        std::string cipher = AESHelper::Encrypt(text, iv);
        ASSERT_FALSE(cipher.empty()) << text;
        EXPECT_EQ(AESHelper::Decrypt(cipher, iv), text);
        // Padding always adds a block's worth at most: the Base64 of n bytes rounded up to 16.
        EXPECT_EQ(engine::Crypto::Base64Decode(cipher)->size(), (text.size() / 16 + 1) * 16);
    }
}

TEST(AESHelperTest, DecryptAnswersNothingForBadInput) {
    const std::string key = "0123456789abcdef", iv = "fedcba9876543210";
    struct Case {
        const char* what;
        std::string text;
        std::string key;
    } cases[] = {
        {"not Base64", "%%%not base64%%%", key},
        {"not a whole block", engine::Crypto::Base64Encode("short"), key},
        {"wrong key", "cEI8KilrDLYnnd1UJmrQaA==", "ffffffffffffffff"},
        {"key of a wrong length", "cEI8KilrDLYnnd1UJmrQaA==", "short"},
    };
    for (const Case& c : cases) {
        // CBC carries no integrity check of its own, so the wrong key shows only through malformed
        // padding after decryption; the fixed cipher text and key make that outcome the same on
        // each run.
        testsupport::ExpectLoggedError said("Crypto: (Base64 decode|AES-CBC decrypt): ");
        EXPECT_EQ(AESHelper::Decrypt(c.text, c.key, iv), std::nullopt) << c.what;
    }
}

TEST(AESHelperTest, GenerateIVDrawsEveryAlphabetCharacterAndNeverRepeats) {
    const std::string alphabet = AESHelper::IvAlphabet;
    ASSERT_EQ(alphabet.size(), 62u);
    std::set<char> seen;
    std::set<std::string> ivs;
    // 300 vectors of 16 characters are 4800 draws, about 77 for each of the 62 characters if drawn
    // evenly, so a character missing from the set points to a generator that cannot reach it, not
    // to bad luck.
    for (int i = 0; i < 300; ++i) {
        std::string iv = AESHelper::GenerateIV(16);
        ASSERT_EQ(iv.size(), 16u);
        for (char c : iv) {
            ASSERT_NE(alphabet.find(c), std::string::npos) << iv;
            seen.insert(c);
        }
        ivs.insert(iv);
    }
    EXPECT_EQ(seen.size(), 62u);
    EXPECT_EQ(ivs.size(), 300u);
    EXPECT_EQ(AESHelper::GenerateIV(7).size(), 7u);
}

TEST(MD5HelperTest, UpperCaseHexOfTheAsciiText) {
    struct Case {
        std::string text;
        std::string digest;
    } cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        // Every character beyond ASCII counts as one "?", whatever its UTF-8 length.
        {"a€b", "0166D849F21A9D699D896EA2A79A375F"},   // MD5("a?b")
        {"aéЖb", "5C04ABB6B0CAB26B9DF5BAA55E1A21D7"},  // MD5("a??b")
        {"\xC3", "D1457B72C3FB323A2671125AEF3EAB5D"},  // a stray lead byte: MD5("?")
    };
    for (const Case& c : cases) EXPECT_EQ(MD5Helper::CreateMD5(c.text), c.digest) << c.text;
}

TEST(RSAHelperTest, TheServersPrivateKeyDecryptsWhatThePublicKeyEncrypts) {
    // This key must be the partner of PUBLIC_KEY_RSA_XML: replacing either one alone makes the
    // decryption below fail.
    std::optional<std::string> pem =
        engine::Files::ReadAll(VOLKARAN_SOURCE_DIR "/server/keys/account-rsa-private.pem");
    ASSERT_TRUE(pem);
    const std::string& publicKey = AccountKeys::Get().PUBLIC_KEY_RSA_XML;
    const std::string iv = AESHelper::GenerateIV(16);
    std::string first = RSAHelper::Encrypt(iv, publicKey);
    std::string second = RSAHelper::Encrypt(iv, publicKey);
    ASSERT_FALSE(first.empty());
    // PKCS#1 v1.5 pads with random bytes: the same text never encrypts twice alike.
    EXPECT_NE(first, second);
    for (const std::string& cipher : {first, second}) {
        std::optional<std::string> raw = engine::Crypto::Base64Decode(cipher);
        ASSERT_TRUE(raw);
        // 512 bits are 64 bytes. PKCS#1 v1.5 padding takes at least 11 of them, which leaves 53
        // for the text, enough for the 16-character vector.
        EXPECT_EQ(raw->size(), 64u);  // a 512-bit modulus
        EXPECT_EQ(engine::Crypto::RsaPkcs1DecryptWithPem(*pem, *raw), iv);
    }
    testsupport::ExpectLoggedError said(
        "RSA encrypt: the key has no Modulus or Exponent element|RSAHelper: cannot "
        "encrypt under the configured public key");
    EXPECT_EQ(RSAHelper::Encrypt(iv, "<RSAKeyValue>broken</RSAKeyValue>"), "");
}

TEST(ApiTransportTest, TimeStampsAreUnixSecondsAndMilliseconds) {
    // The precise clock: time() reads a coarse one that can lag a few milliseconds behind across a second.
    auto now = [] {
        using namespace std::chrono;
        return static_cast<int64_t>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
    };
    // The stamps are bracketed rather than compared for equality because a second may tick over
    // between the calls. Integer division drops the milliseconds, so 1700000000999 counts as
    // 1700000000 and stays within the same bounds.
    const int64_t before = now();
    const int64_t seconds = ApiTransport::localTimeStamp();
    const int64_t millis = ApiTransport::localTimeStampMill();
    const int64_t after = now();
    EXPECT_GE(seconds, before);
    EXPECT_LE(seconds, after);
    EXPECT_GE(millis / 1000, before);
    EXPECT_LE(millis / 1000, after);
}

}  // namespace
}  // namespace UserLogin
