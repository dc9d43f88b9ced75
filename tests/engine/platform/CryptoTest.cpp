#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Crypto.h"
#include "support/LoggedErrors.h"

namespace engine {
namespace {

std::string FromHex(std::string_view hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    }
    return out;
}

std::string ReadRepoFile(const std::string& relative) {
    std::ifstream in(std::string(VOLKARAN_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CryptoBase64, EncodesAndDecodesTheStandardVectors) {
    const std::vector<std::pair<std::string, std::string>> vectors = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xff\x00\xfe", 3), "/wD+"},
    };
    for (const auto& [bytes, text] : vectors) {
        EXPECT_EQ(Crypto::Base64Encode(bytes), text);
        EXPECT_EQ(Crypto::Base64Decode(text), bytes) << text;
    }
    EXPECT_EQ(Crypto::Base64Decode("Zm9v\r\nYmFy "), "foobar");
}

TEST(CryptoBase64, RejectsMalformedTextWithOneErrorLine) {
    for (std::string_view bad : {"Zg=", "Z===", "Zg==Zm9v", "Zm9v!A==", "Zm=v", "====", "Zm9-"}) {
        LogCapture log;
        EXPECT_FALSE(Crypto::Base64Decode(bad).has_value()) << bad;
        EXPECT_EQ(log.Count("[error] Crypto: Base64 decode"), 1) << bad;
    }
}

// NIST SP 800-38A, F.2.1 / F.2.3 / F.2.5: the first cipher block of CBC with the standard IV.
TEST(CryptoAesCbc, MatchesTheNistVectorsForEveryKeySize) {
    const std::string iv = FromHex("000102030405060708090a0b0c0d0e0f");
    const std::string block = FromHex("6bc1bee22e409f96e93d7e117393172a");
    const std::vector<std::pair<std::string, std::string>> vectors = {
        {"2b7e151628aed2a6abf7158809cf4f3c", "7649abac8119b246cee98e9b12e9197d"},
        {"8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b", "4f021db243bc633d7178183a9fa071e8"},
        {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
         "f58c4c04d6e5f1ba779eabfb5f7bfbd6"},
    };
    for (const auto& [keyHex, cipherHex] : vectors) {
        auto cipher = Crypto::AesCbcEncrypt(FromHex(keyHex), iv, block);
        ASSERT_TRUE(cipher.has_value());
        // A whole block of input gains a whole block of PKCS#7 padding.
        ASSERT_EQ(cipher->size(), 32u);
        EXPECT_EQ(cipher->substr(0, 16), FromHex(cipherHex)) << keyHex;
        EXPECT_EQ(Crypto::AesCbcDecrypt(FromHex(keyHex), iv, *cipher), block);
    }
}

TEST(CryptoAesCbc, RoundTripsTextOfEveryPaddingLength) {
    const std::string key = "0123456789abcdef";
    const std::string iv = "fedcba9876543210";
    std::string text;
    for (int length = 0; length <= 33; ++length) {
        auto cipher = Crypto::AesCbcEncrypt(key, iv, text);
        ASSERT_TRUE(cipher.has_value());
        EXPECT_EQ(cipher->size(), (text.size() / 16 + 1) * 16);
        EXPECT_EQ(Crypto::AesCbcDecrypt(key, iv, *cipher), text);
        text += static_cast<char>('a' + length % 26);
    }
    const std::string utf8 = "Giriş başarılı — 登录";
    EXPECT_EQ(Crypto::AesCbcDecrypt(key, iv, *Crypto::AesCbcEncrypt(key, iv, utf8)), utf8);
}

TEST(CryptoAesCbc, RefusesBadKeysIvsAndCiphertext) {
    const std::string key = "0123456789abcdef";
    const std::string iv = "fedcba9876543210";
    const std::string cipher = *Crypto::AesCbcEncrypt(key, iv, "hello world");
    LogCapture log;
    EXPECT_FALSE(Crypto::AesCbcEncrypt("short key", iv, "x"));
    EXPECT_FALSE(Crypto::AesCbcEncrypt(key, "short iv", "x"));
    EXPECT_FALSE(Crypto::AesCbcDecrypt(key, iv, cipher.substr(0, 15)));
    EXPECT_FALSE(Crypto::AesCbcDecrypt(key, iv, ""));
    EXPECT_EQ(log.Count("[error] Crypto: AES-CBC"), 4);
}

TEST(CryptoAesGcm, RoundTripsWithAFreshNonceEachTime) {
    const std::string key(32, 'k');
    auto first = Crypto::AesGcmEncrypt(key, "remembered password", "user@example.com");
    auto second = Crypto::AesGcmEncrypt(key, "remembered password", "user@example.com");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->size(), Crypto::kGcmNonceSize + 19 + Crypto::kGcmTagSize);
    EXPECT_NE(first->substr(0, Crypto::kGcmNonceSize), second->substr(0, Crypto::kGcmNonceSize));
    EXPECT_EQ(Crypto::AesGcmDecrypt(key, *first, "user@example.com"), "remembered password");
    EXPECT_EQ(Crypto::AesGcmDecrypt(key, *Crypto::AesGcmEncrypt(key, ""), ""), "");
}

TEST(CryptoAesGcm, DetectsAnyChangeToTheSealedData) {
    const std::string key(16, 'k');
    const std::string sealed = *Crypto::AesGcmEncrypt(key, "coins=150", "ctx");
    // One flipped byte in the nonce, the ciphertext and the tag.
    testsupport::ExpectLoggedError refused("Crypto: AES-GCM decrypt: authentication failed");
    for (std::size_t at : {std::size_t{0}, Crypto::kGcmNonceSize + 2, sealed.size() - 1}) {
        std::string changed = sealed;
        changed[at] = static_cast<char>(changed[at] ^ 1);
        EXPECT_FALSE(Crypto::AesGcmDecrypt(key, changed, "ctx")) << at;
    }
    LogCapture log;
    EXPECT_FALSE(Crypto::AesGcmDecrypt(key, sealed, "other"));
    EXPECT_FALSE(Crypto::AesGcmDecrypt(std::string(16, 'x'), sealed, "ctx"));
    EXPECT_FALSE(Crypto::AesGcmDecrypt(key, sealed.substr(0, 20), "ctx"));
    EXPECT_FALSE(Crypto::AesGcmEncrypt("bad", "x"));
    EXPECT_EQ(log.Count("[error] Crypto: AES-GCM"), 4);
}

TEST(CryptoDigest, Md5AndSha256MatchTheirReferenceVectors) {
    const std::vector<std::pair<std::string, std::string>> md5 = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        // A non-ASCII character folded to "?" hashes as the ASCII text, unlike its UTF-8 bytes.
        {"caf?", "333027B148FC48B3494F9B895F9C857A"},
        {"café", "07117FE4A1EBD544965DC19573183DA2"},
    };
    for (const auto& [text, hex] : md5) {
        std::string digest = Crypto::Md5(text);
        EXPECT_EQ(digest.size(), 16u);
        EXPECT_EQ(Crypto::HexUpper(digest), hex) << text;
    }
    EXPECT_EQ(Crypto::HexUpper(Crypto::Sha256("abc")),
              "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
    EXPECT_EQ(Crypto::HexUpper(Crypto::Sha256("")),
              "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855");
    EXPECT_EQ(Crypto::HexUpper(std::string("\x00\x0f\xa0\xff", 4)), "000FA0FF");
}

TEST(CryptoRandom, GivesTheAskedNumberOfUnpredictableBytes) {
    for (std::size_t n : {0, 1, 16, 1000}) {
        auto bytes = Crypto::RandomBytes(n);
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(bytes->size(), n);
    }
    EXPECT_NE(Crypto::RandomBytes(16), Crypto::RandomBytes(16));
}

class CryptoRsa : public ::testing::Test {
  protected:
    void SetUp() override {
        auto deployment =
            nlohmann::json::parse(ReadRepoFile("content/config/deployment.json"), nullptr, false);
        ASSERT_TRUE(deployment.is_object());
        publicXml_ = deployment["account"]["PUBLIC_KEY_RSA_XML"].get<std::string>();
        privatePem_ = ReadRepoFile("server/keys/account-rsa-private.pem");
        ASSERT_FALSE(privatePem_.empty());
    }
    std::string publicXml_;
    std::string privatePem_;
};

TEST_F(CryptoRsa, DeploymentPublicKeyHasTheExpectedForm) {
    EXPECT_EQ(publicXml_.size(), 159u);
    EXPECT_EQ(publicXml_.find("<RSAKeyValue><Modulus>"), 0u);
    EXPECT_NE(publicXml_.find("<Exponent>AQAB</Exponent></RSAKeyValue>"), std::string::npos);
}

TEST_F(CryptoRsa, TheServersPrivateKeyDecryptsWhatThePublicKeyEncrypts) {
    const std::string iv = "Ab3dEf6hIj9lMn0p";
    auto first = Crypto::RsaPkcs1EncryptWithXmlKey(publicXml_, iv);
    auto second = Crypto::RsaPkcs1EncryptWithXmlKey(publicXml_, iv);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->size(), 64u);
    // PKCS#1 v1.5 pads with random bytes, so the same text never encrypts the same way twice.
    EXPECT_NE(*first, *second);
    EXPECT_EQ(Crypto::RsaPkcs1DecryptWithPem(privatePem_, *first), iv);
    EXPECT_EQ(Crypto::RsaPkcs1DecryptWithPem(privatePem_, *second), iv);
    // The longest text a 512-bit key takes under this padding is 64 - 11 bytes.
    const std::string longest(53, 'x');
    EXPECT_EQ(
        Crypto::RsaPkcs1DecryptWithPem(privatePem_, *Crypto::RsaPkcs1EncryptWithXmlKey(publicXml_, longest)),
        longest);
}

TEST_F(CryptoRsa, RefusesBadKeysTooLongTextAndDamagedCiphertext) {
    const std::vector<std::string> badKeys = {
        "",
        "<RSAKeyValue><Exponent>AQAB</Exponent></RSAKeyValue>",
        "<RSAKeyValue><Modulus>not base64!</Modulus><Exponent>AQAB</Exponent></RSAKeyValue>",
        "<RSAKeyValue><Modulus></Modulus><Exponent>AQAB</Exponent></RSAKeyValue>",
    };
    for (const auto& key : badKeys) {
        LogCapture log;
        EXPECT_FALSE(Crypto::RsaPkcs1EncryptWithXmlKey(key, "iv")) << key;
        EXPECT_EQ(log.Count("[error] Crypto: RSA encrypt"), 1) << key;
    }
    LogCapture log;
    EXPECT_FALSE(Crypto::RsaPkcs1EncryptWithXmlKey(publicXml_, std::string(54, 'x')));
    std::string cipher = *Crypto::RsaPkcs1EncryptWithXmlKey(publicXml_, "iv");
    cipher[0] = static_cast<char>(cipher[0] ^ 0x40);
    EXPECT_NE(Crypto::RsaPkcs1DecryptWithPem(privatePem_, cipher), "iv");
    EXPECT_FALSE(Crypto::RsaPkcs1DecryptWithPem(
        "-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n", cipher));
    EXPECT_FALSE(Crypto::RsaPkcs1DecryptWithPem(privatePem_, "short"));
    // A key that could not be read leaves the good one usable.
    EXPECT_EQ(
        Crypto::RsaPkcs1DecryptWithPem(privatePem_, *Crypto::RsaPkcs1EncryptWithXmlKey(publicXml_, "iv")),
        "iv");
}

TEST(CryptoPassword, VerifiesOnlyTheRightPasswordAndSaltsEveryHash) {
    auto stored = Crypto::PasswordHash("correct horse");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->rfind("pbkdf2-sha256$600000$", 0), 0u);
    EXPECT_EQ(stored->find("correct horse"), std::string::npos);
    EXPECT_TRUE(Crypto::PasswordVerify("correct horse", *stored));
    EXPECT_FALSE(Crypto::PasswordVerify("correct horsE", *stored));
    EXPECT_FALSE(Crypto::PasswordVerify("", *stored));

    auto cheap1 = Crypto::PasswordHash("pässwörd", 1000);
    auto cheap2 = Crypto::PasswordHash("pässwörd", 1000);
    ASSERT_TRUE(cheap1 && cheap2);
    EXPECT_NE(*cheap1, *cheap2);
    EXPECT_TRUE(Crypto::PasswordVerify("pässwörd", *cheap1));
    EXPECT_TRUE(Crypto::PasswordVerify("pässwörd", *cheap2));
}

TEST(CryptoPassword, DamagedRecordsAndBadWorkFactorsAreErrors) {
    const std::string good = *Crypto::PasswordHash("secret", 1000);
    const std::string salt = good.substr(good.find('$', 14) + 1, 24);
    const std::string hash = good.substr(good.rfind('$') + 1);
    const std::vector<std::string> damaged = {
        "",
        "plain text password",
        "pbkdf2-sha1$1000$" + salt + "$" + hash,
        "pbkdf2-sha256$999$" + salt + "$" + hash,
        "pbkdf2-sha256$99999999$" + salt + "$" + hash,
        "pbkdf2-sha256$1000x$" + salt + "$" + hash,
        "pbkdf2-sha256$1000$" + salt + "$" + hash.substr(4),
        "pbkdf2-sha256$1000$!!$" + hash,
        "pbkdf2-sha256$1000$" + salt + "$" + hash + "$extra",
    };
    for (const auto& record : damaged) {
        LogCapture log;
        EXPECT_FALSE(Crypto::PasswordVerify("secret", record)) << record;
        EXPECT_GE(log.Count("[error] Crypto:"), 1) << record;
    }
    LogCapture log;
    EXPECT_FALSE(Crypto::PasswordHash("secret", 10));
    EXPECT_EQ(log.Count("[error] Crypto: password hash"), 1);
}

TEST(CryptoCompare, ConstantTimeEqualsComparesWholeByteStrings) {
    const std::vector<std::tuple<std::string, std::string, bool>> cases = {
        {"", "", true},
        {"abc", "abc", true},
        {"abc", "abd", false},
        {"abc", "ab", false},
        {std::string("a\0b", 3), std::string("a\0c", 3), false},
        {std::string("a\0b", 3), std::string("a\0b", 3), true},
    };
    for (const auto& [a, b, equal] : cases)
        EXPECT_EQ(Crypto::ConstantTimeEquals(a, b), equal) << a << "/" << b;
}

}  // namespace
}  // namespace engine
