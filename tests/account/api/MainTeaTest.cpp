/*
 * Pins down the byte format of MainTea, an XXTEA cipher that appends the plain text's length as an
 * extra word, and the agreement of its byte, text and Base64 overloads. Fixed answers from another
 * library guard compatibility, while round trips cover the lengths around the four-byte word
 * boundary. Failures come back as an empty optional, which differs from the present but empty
 * result for empty input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/api/MainTea.h"
#include "support/LoggedErrors.h"

using UserLogin::MainTea;
using Bytes = MainTea::Bytes;

namespace {
// Builds repeatable test bytes; the cast wraps at 256, so from start 1 they run 1, 38, 75 and so
// on, and the eighth is 260 - 256 = 4.
Bytes Sequence(size_t n, uint8_t start = 1) {
    Bytes bytes(n);
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(start + i * 37);
    return bytes;
}
}  // namespace

TEST(MainTea, MatchesAnIndependentXxteaImplementation) {
    // Answers of another XXTEA library with the same conventions (length word appended, UTF-8 text).
    EXPECT_EQ(MainTea::EncryptToBase64String("Hello World! 你好，中国！", "1234567890"),
              "QncB1C0rHQoZ1eRiPM4dsZtRi9pNrp7sqvX76cFXvrrIHXL6");
    // This key has 20 characters, so only its first 16 count, and the 10-character key above is
    // padded; both vectors therefore fix the key adjustment too.
    EXPECT_EQ(MainTea::Encrypt(Bytes{0x41}, "abcdefghijklmnopqrst"),
              (Bytes{0xf3, 0xc4, 0x94, 0xde, 0x92, 0x03, 0x49, 0x1e}));
}

TEST(MainTea, RoundTripsEveryLengthAndGrowsByTheLengthWord) {
    const Bytes key = Sequence(16, 9);
    for (size_t n : {1u, 2u, 3u, 4u, 5u, 7u, 8u, 9u, 16u, 17u, 100u}) {
        const Bytes plain = Sequence(n);
        const Bytes cipher = MainTea::Encrypt(plain, key);
        // The data is rounded up to whole words and one length word is added: 4 bytes give 8,
        // while 5 bytes give 4 * (2 + 1) = 12.
        EXPECT_EQ(cipher.size(), 4 * ((n + 3) / 4 + 1)) << n;
        EXPECT_NE(cipher, plain);
        auto back = MainTea::Decrypt(cipher, key);
        ASSERT_TRUE(back.has_value()) << n;
        EXPECT_EQ(*back, plain) << n;
    }
    EXPECT_EQ(MainTea::Encrypt(Sequence(1), key).size(), 8u) << "one byte becomes two words";
}

TEST(MainTea, EmptyInputIsReturnedUnchanged) {
    EXPECT_TRUE(MainTea::Encrypt(Bytes{}, "key").empty());
    auto back = MainTea::Decrypt(Bytes{}, "key");
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->empty());
}

TEST(MainTea, KeysArePaddedOrTruncatedToSixteenBytes) {
    const Bytes plain = Sequence(11);
    Bytes key15 = Sequence(15, 3), padded = key15;
    padded.push_back(0);
    EXPECT_EQ(MainTea::Encrypt(plain, key15), MainTea::Encrypt(plain, padded));
    Bytes key20 = Sequence(20, 5), first16(key20.begin(), key20.begin() + 16);
    EXPECT_EQ(MainTea::Encrypt(plain, key20), MainTea::Encrypt(plain, first16));
    // Without an inequality, an Encrypt that ignored its key would pass the two checks above.
    EXPECT_NE(MainTea::Encrypt(plain, key15), MainTea::Encrypt(plain, first16));
}

TEST(MainTea, ACorruptedTailOrWrongKeyAnswersNothing) {
    const Bytes key = Sequence(16, 77);
    for (size_t n : {1u, 4u, 10u, 33u}) {
        Bytes cipher = MainTea::Encrypt(Sequence(n), key);
        // Only the last word is damaged, but XXTEA mixes neighbouring words over many rounds, so
        // the damage reaches the recovered length word as well.
        for (size_t i = cipher.size() - 4; i < cipher.size(); ++i) cipher[i] ^= 0xA5;
        EXPECT_FALSE(MainTea::Decrypt(cipher, key).has_value()) << n;
        EXPECT_FALSE(MainTea::Decrypt(MainTea::Encrypt(Sequence(n), key), Sequence(16, 78)).has_value()) << n;
    }
    EXPECT_FALSE(MainTea::Decrypt(Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, key).has_value())
        << "bytes that were never enciphered";
}

TEST(MainTea, TextAndBase64FormsAgreeWithTheByteForms) {
    const std::string text = "gizli metin ✓";
    const std::string key = "anahtar";
    const Bytes cipher = MainTea::Encrypt(text, key);
    EXPECT_EQ(cipher, MainTea::Encrypt(MainTea::ToBytes(text), MainTea::ToBytes(key)));
    EXPECT_EQ(cipher, MainTea::Encrypt(MainTea::ToBytes(text), key));
    EXPECT_EQ(cipher, MainTea::Encrypt(text, MainTea::ToBytes(key)));
    EXPECT_EQ(MainTea::DecryptToString(cipher, key), text);
    EXPECT_EQ(MainTea::DecryptToString(cipher, MainTea::ToBytes(key)), text);

    const std::string base64 = MainTea::EncryptToBase64String(text, key);
    EXPECT_EQ(base64, MainTea::EncryptToBase64String(MainTea::ToBytes(text), MainTea::ToBytes(key)));
    EXPECT_EQ(MainTea::DecryptBase64StringToString(base64, key), text);
    EXPECT_EQ(MainTea::DecryptBase64String(base64, MainTea::ToBytes(key)), MainTea::ToBytes(text));
    testsupport::ExpectLoggedError said("Crypto: Base64 decode: ");
    EXPECT_FALSE(MainTea::DecryptBase64StringToString("not*base64", key).has_value());
}
