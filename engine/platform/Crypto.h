#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Cryptographic primitives over OpenSSL 3. Byte strings travel as std::string (any byte value allowed).
// Every function that can fail answers nothing (std::nullopt or false) and writes one error line to the log;
// none of them throws.
class Crypto {
  public:
    // Standard Base64 with padding and no line breaks.
    static std::string Base64Encode(std::string_view bytes);
    // Strict standard Base64: ASCII whitespace is skipped, anything else outside the alphabet, misplaced
    // padding or a length that is not a multiple of four is an error.
    static std::optional<std::string> Base64Decode(std::string_view text);

    // AES in CBC mode with PKCS#7 padding; the key length (16, 24 or 32 bytes) picks AES-128/192/256 and the
    // IV must be 16 bytes. Answers raw ciphertext / plaintext bytes.
    static std::optional<std::string> AesCbcEncrypt(std::string_view key, std::string_view iv,
                                                    std::string_view plaintext);
    static std::optional<std::string> AesCbcDecrypt(std::string_view key, std::string_view iv,
                                                    std::string_view ciphertext);

    // Authenticated AES-GCM for data at rest: a fresh random 12-byte nonce, then the ciphertext, then the
    // 16-byte tag. Decryption fails on any change to nonce, ciphertext, tag or associated data.
    static constexpr std::size_t kGcmNonceSize = 12;
    static constexpr std::size_t kGcmTagSize = 16;
    static std::optional<std::string> AesGcmEncrypt(std::string_view key, std::string_view plaintext,
                                                    std::string_view associatedData = {});
    static std::optional<std::string> AesGcmDecrypt(std::string_view key, std::string_view sealed,
                                                    std::string_view associatedData = {});

    // Raw digests: 16 bytes for MD5, 32 bytes for SHA-256.
    static std::string Md5(std::string_view bytes);
    static std::string Sha256(std::string_view bytes);
    // Two upper-case hexadecimal digits per byte, in order.
    static std::string HexUpper(std::string_view bytes);

    // n bytes from the operating system's secure random source (through OpenSSL's RAND_bytes).
    static std::optional<std::string> RandomBytes(std::size_t n);

    // RSA PKCS#1 v1.5 encryption under a public key in the XML key-value form
    // <RSAKeyValue><Modulus>Base64</Modulus><Exponent>Base64</Exponent></RSAKeyValue>. Answers raw bytes.
    static std::optional<std::string> RsaPkcs1EncryptWithXmlKey(std::string_view xmlPublicKey,
                                                                std::string_view plaintext);
    // RSA PKCS#1 v1.5 decryption of raw ciphertext bytes with a PEM private key (PKCS#1 or PKCS#8).
    static std::optional<std::string> RsaPkcs1DecryptWithPem(std::string_view privateKeyPem,
                                                             std::string_view ciphertext);

    // Slow salted password hash (PBKDF2-HMAC-SHA256, random 16-byte salt). The stored text describes itself:
    // "pbkdf2-sha256$<iterations>$<Base64 salt>$<Base64 hash>".
    static constexpr int kPasswordIterations = 600000;
    // `iterations` is the work factor; below the accepted minimum (1000) it is an error.
    static std::optional<std::string> PasswordHash(std::string_view password,
                                                   int iterations = kPasswordIterations);
    // True when `stored` (as made by PasswordHash) matches the password; malformed stored text is an error.
    static bool PasswordVerify(std::string_view password, std::string_view stored);

    // Compares two byte strings in time that depends only on their lengths.
    static bool ConstantTimeEquals(std::string_view a, std::string_view b);
};

}  // namespace engine
