/*
 * Wraps OpenSSL's ciphers, digests, random source and RSA, and adds Base64, hex and password
 * records. Bytes come in as views and leave as strings; failures are logged through Fail and reach
 * the caller as nothing, false or an empty string. OpenSSL objects sit in unique_ptrs, so early
 * returns release them. PasswordHash chains RandomBytes, Pbkdf2 and Base64Encode into one text
 * record, and PasswordVerify takes that record apart and derives the hash again. The last private
 * key read is kept per thread.
 */
#include "engine/platform/Crypto.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/pem.h>
#include <openssl/rand.h>

#include <array>
#include <cctype>
#include <charconv>
#include <climits>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"

namespace engine {
namespace {

// A symbol's position is its six-bit value, from 0 for A to 63 for the slash. Encoding indexes
// this string and decoding searches it, so the order must not change.
constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Written as the first field of each password record and compared again on verifying; with another
// text here, records already stored would be refused.
constexpr std::string_view kPasswordScheme = "pbkdf2-sha256";
constexpr std::size_t kPasswordSaltSize = 16;
// Both the length Pbkdf2 derives and the length a stored hash must have, so changing it makes
// existing records count as damaged.
constexpr std::size_t kPasswordHashSize = 32;
// Bounds on the iteration count read back from stored text, so a damaged record cannot stall the caller.
constexpr long kMinStoredIterations = 1000;
constexpr long kMaxStoredIterations = 10000000;

// These deleters pair each OpenSSL type with its own free function, so that unique_ptr can own the
// object.
struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
struct PkeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct PkeyCtxFree {
    void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};
struct BioFree {
    void operator()(BIO* b) const { BIO_free(b); }
};
struct BnFree {
    void operator()(BIGNUM* b) const { BN_free(b); }
};
struct ParamBldFree {
    void operator()(OSSL_PARAM_BLD* b) const { OSSL_PARAM_BLD_free(b); }
};
struct ParamFree {
    void operator()(OSSL_PARAM* p) const { OSSL_PARAM_free(p); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;
using PkeyCtx = std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree>;
using Bio = std::unique_ptr<BIO, BioFree>;
using Bignum = std::unique_ptr<BIGNUM, BnFree>;

const unsigned char* Bytes(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}
// This overload is picked for a non-const string and gives a writable pointer. OpenSSL writes
// through it without growing the string, so the string must already have its full size.
unsigned char* Bytes(std::string& s) {
    return reinterpret_cast<unsigned char*>(s.data());
}

// Logs one error line naming the operation, with OpenSSL's own reason when it left one, and empties
// OpenSSL's error queue so a later failure is not blamed on this one.
void Fail(std::string_view what) {
    std::string line = "Crypto: ";
    line.append(what);
    // ERR_get_error takes the oldest entry in the queue, which is normally nearest to the cause.
    // Checks made here, such as a wrong key length, leave no entry, and then the line carries just
    // the operation.
    if (unsigned long code = ERR_get_error(); code != 0) {
        std::array<char, 256> text{};
        ERR_error_string_n(code, text.data(), text.size());
        line += " (";
        line += text.data();
        line += ')';
    }
    ERR_clear_error();
    Log::Error(line);
}

// The OpenSSL calls used here take many lengths as int, and a larger size would be cut or turn
// negative in the cast.
bool FitsInt(std::size_t n) {
    return n <= static_cast<std::size_t>(INT_MAX);
}

// The key length alone selects the AES variant. Null stands for an unsupported length, and the
// caller turns it into a logged error.
const EVP_CIPHER* CbcCipherFor(std::size_t keySize) {
    switch (keySize) {
        case 16:
            return EVP_aes_128_cbc();
        case 24:
            return EVP_aes_192_cbc();
        case 32:
            return EVP_aes_256_cbc();
        default:
            return nullptr;
    }
}

const EVP_CIPHER* GcmCipherFor(std::size_t keySize) {
    switch (keySize) {
        case 16:
            return EVP_aes_128_gcm();
        case 24:
            return EVP_aes_192_gcm();
        case 32:
            return EVP_aes_256_gcm();
        default:
            return nullptr;
    }
}

// Encryption and decryption share this path because the EVP_Cipher calls take the direction as a
// flag at set-up. OpenSSL's default PKCS#7 padding stays on, so the plaintext may have any length
// that fits an int.
std::optional<std::string> AesCbc(std::string_view key, std::string_view iv, std::string_view input,
                                  bool encrypt) {
    const char* op = encrypt ? "AES-CBC encrypt" : "AES-CBC decrypt";
    const EVP_CIPHER* cipher = CbcCipherFor(key.size());
    if (!cipher) {
        Fail(std::string(op) + ": key must be 16, 24 or 32 bytes, got " + std::to_string(key.size()));
        return std::nullopt;
    }
    if (iv.size() != 16) {
        Fail(std::string(op) + ": IV must be 16 bytes, got " + std::to_string(iv.size()));
        return std::nullopt;
    }
    if (!FitsInt(input.size())) {
        Fail(std::string(op) + ": input too large");
        return std::nullopt;
    }
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, Bytes(key), Bytes(iv), encrypt ? 1 : 0) != 1) {
        Fail(std::string(op) + ": cipher set-up failed");
        return std::nullopt;
    }
    // Padding adds 1 to 16 bytes, so the output can outgrow the input by one block: 5 bytes become
    // 16, and 16 bytes become 32.
    std::string out(input.size() + 16, '\0');
    int written = 0;
    int last = 0;
    // The update writes the complete blocks and the final call deals with the padded one, placed
    // directly behind them. For 20 bytes of plaintext, `written` and `last` are both 16.
    if (EVP_CipherUpdate(ctx.get(), Bytes(out), &written, Bytes(input), static_cast<int>(input.size())) !=
            1 ||
        EVP_CipherFinal_ex(ctx.get(), Bytes(out) + written, &last) != 1) {
        Fail(std::string(op) + (encrypt ? ": failed" : ": bad ciphertext or padding"));
        return std::nullopt;
    }
    // The buffer was sized for the largest case, so the surplus is cut off; on decryption this
    // also drops the room the padding took.
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

// The Base64 text between <tag> and </tag> of an XML key-value document, trimmed of whitespace.
std::optional<std::string_view> XmlElement(std::string_view xml, std::string_view tag) {
    // Tags are compared as literal text, so an opening tag with attributes or in another letter
    // case is not found.
    std::string open = "<" + std::string(tag) + ">";
    std::string close = "</" + std::string(tag) + ">";
    std::size_t start = xml.find(open);
    if (start == std::string_view::npos) return std::nullopt;
    start += open.size();
    std::size_t end = xml.find(close, start);
    if (end == std::string_view::npos) return std::nullopt;
    // The value is a view into `xml` and is valid no longer than that text. "<Exponent> AQAB
    // </Exponent>" gives "AQAB".
    std::string_view value = xml.substr(start, end - start);
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.front()))) value.remove_prefix(1);
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) value.remove_suffix(1);
    return value;
}

// Builds an RSA public key from two Base64 elements, or returns null after logging which stage
// failed. Callers need not log again.
Pkey PublicKeyFromXml(std::string_view xml) {
    auto modulusText = XmlElement(xml, "Modulus");
    auto exponentText = XmlElement(xml, "Exponent");
    if (!modulusText || !exponentText) {
        Fail("RSA encrypt: the key has no Modulus or Exponent element");
        return nullptr;
    }
    auto modulus = Crypto::Base64Decode(*modulusText);
    auto exponent = Crypto::Base64Decode(*exponentText);
    if (!modulus || !exponent || modulus->empty() || exponent->empty() || !FitsInt(modulus->size())) {
        Fail("RSA encrypt: the key's Modulus or Exponent is not valid Base64");
        return nullptr;
    }
    // The decoded bytes are read as a big-endian number: "AQAB" decodes to 01 00 01, which is
    // 65537.
    Bignum n(BN_bin2bn(Bytes(*modulus), static_cast<int>(modulus->size()), nullptr));
    Bignum e(BN_bin2bn(Bytes(*exponent), static_cast<int>(exponent->size()), nullptr));
    // The builder refers to the two numbers without copying them, so they must stay alive until
    // OSSL_PARAM_BLD_to_param has produced the parameter array.
    std::unique_ptr<OSSL_PARAM_BLD, ParamBldFree> builder(OSSL_PARAM_BLD_new());
    if (!n || !e || !builder || OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_N, n.get()) != 1 ||
        OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_E, e.get()) != 1) {
        Fail("RSA encrypt: could not build the key parameters");
        return nullptr;
    }
    std::unique_ptr<OSSL_PARAM, ParamFree> params(OSSL_PARAM_BLD_to_param(builder.get()));
    PkeyCtx ctx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    // It has to start as null so that EVP_PKEY_fromdata allocates a new key; the returned Pkey
    // then takes ownership.
    EVP_PKEY* key = nullptr;
    if (!params || !ctx || EVP_PKEY_fromdata_init(ctx.get()) != 1 ||
        EVP_PKEY_fromdata(ctx.get(), &key, EVP_PKEY_PUBLIC_KEY, params.get()) != 1) {
        Fail("RSA encrypt: the key was refused");
        return nullptr;
    }
    return Pkey(key);
}

// The same password, salt and count give the same 32 bytes, which is what PasswordVerify relies
// on. Both callers limit the count to at most 10000000 beforehand, so the cast to int keeps its
// value.
std::optional<std::string> Pbkdf2(std::string_view password, std::string_view salt, long iterations) {
    std::string out(kPasswordHashSize, '\0');
    if (!FitsInt(password.size()) ||
        PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), Bytes(salt),
                          static_cast<int>(salt.size()), static_cast<int>(iterations), EVP_sha256(),
                          static_cast<int>(out.size()), Bytes(out)) != 1) {
        Fail("password hash: PBKDF2 failed");
        return std::nullopt;
    }
    return out;
}

// Splits "a$b$c$d" into exactly four fields.
std::optional<std::array<std::string_view, 4>> SplitPasswordRecord(std::string_view stored) {
    std::array<std::string_view, 4> fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        std::size_t sep = stored.find('$');
        // The first three fields must end in a separator and the last must contain none. "a$b$c"
        // fails at the third field and "a$b$c$d$e" at the fourth. The fields are views into
        // `stored`.
        if (i + 1 < fields.size()) {
            if (sep == std::string_view::npos) return std::nullopt;
            fields[i] = stored.substr(0, sep);
            stored.remove_prefix(sep + 1);
        } else {
            if (sep != std::string_view::npos) return std::nullopt;
            fields[i] = stored;
        }
    }
    return fields;
}

}  // namespace

std::string Crypto::Base64Encode(std::string_view bytes) {
    std::string out;
    // Each started group of three bytes takes four characters, so 5 bytes reserve 7 / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Three bytes form one 24-bit number that is read back in four six-bit steps. "Man" is
        // 0x4D616E, giving 19, 22, 5 and 46, which is "TWFu". The casts keep bytes from 0x80 up
        // from being sign-extended over their neighbours.
        unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                     (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                     static_cast<unsigned char>(bytes[i + 2]);
        out += kBase64Alphabet[(v >> 18) & 63];
        out += kBase64Alphabet[(v >> 12) & 63];
        out += kBase64Alphabet[(v >> 6) & 63];
        out += kBase64Alphabet[v & 63];
    }
    std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes left over are filled up with zero bits, and "=" stands for the places
        // that carry no data: "M" becomes "TQ==" and "Ma" becomes "TWE=".
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kBase64Alphabet[(v >> 18) & 63];
        out += kBase64Alphabet[(v >> 12) & 63];
        out += rest == 2 ? kBase64Alphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> Crypto::Base64Decode(std::string_view text) {
    std::string symbols;
    symbols.reserve(text.size());
    for (char c : text) {
        // Whitespace goes before the length is checked, so Base64 wrapped over several lines is
        // accepted. Empty text passes as well and decodes to an empty string.
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        symbols += c;
    }
    if (symbols.size() % 4 != 0) {
        Fail("Base64 decode: length is not a multiple of four");
        return std::nullopt;
    }
    std::string out;
    out.reserve(symbols.size() / 4 * 3);
    for (std::size_t i = 0; i < symbols.size(); i += 4) {
        bool lastGroup = i + 4 == symbols.size();
        int padding = 0;
        unsigned v = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            char c = symbols[i + j];
            if (c == '=') {
                // Padding may only close the last group, in its last one or two places.
                if (!lastGroup || j < 2) {
                    Fail("Base64 decode: misplaced padding");
                    return std::nullopt;
                }
                ++padding;
                // Shifting in six zero bits keeps the real bits in their places. For "TQ==" the
                // value ends as 0x4D0000, and with two padding marks just the first byte, 0x4D, is
                // put out.
                v <<= 6;
                continue;
            }
            std::size_t index = kBase64Alphabet.find(c);
            // A symbol after padding is refused too, as in "TQ=A".
            if (index == std::string_view::npos || padding > 0) {
                Fail("Base64 decode: invalid character");
                return std::nullopt;
            }
            v = (v << 6) | static_cast<unsigned>(index);
        }
        out += static_cast<char>((v >> 16) & 0xFF);
        if (padding < 2) out += static_cast<char>((v >> 8) & 0xFF);
        if (padding < 1) out += static_cast<char>(v & 0xFF);
    }
    return out;
}

std::optional<std::string> Crypto::AesCbcEncrypt(std::string_view key, std::string_view iv,
                                                 std::string_view plaintext) {
    return AesCbc(key, iv, plaintext, true);
}

std::optional<std::string> Crypto::AesCbcDecrypt(std::string_view key, std::string_view iv,
                                                 std::string_view ciphertext) {
    return AesCbc(key, iv, ciphertext, false);
}

// The result is one string made of the nonce, the ciphertext and the tag, in that order, which is
// the layout AesGcmDecrypt takes apart. The associated data is authenticated but not included, so
// the reader must supply the same bytes.
std::optional<std::string> Crypto::AesGcmEncrypt(std::string_view key, std::string_view plaintext,
                                                 std::string_view associatedData) {
    const EVP_CIPHER* cipher = GcmCipherFor(key.size());
    if (!cipher) {
        Fail("AES-GCM encrypt: key must be 16, 24 or 32 bytes, got " + std::to_string(key.size()));
        return std::nullopt;
    }
    if (!FitsInt(plaintext.size()) || !FitsInt(associatedData.size())) {
        Fail("AES-GCM encrypt: input too large");
        return std::nullopt;
    }
    // GCM must not use a nonce twice with the same key, so each call draws a random one; equal
    // inputs therefore give different outputs.
    auto nonce = RandomBytes(kGcmNonceSize);
    if (!nonce) return std::nullopt;
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    std::string out = *nonce;
    // Growing the string keeps the nonce at the front. GCM adds no padding, so the ciphertext is
    // exactly as long as the plaintext.
    out.resize(kGcmNonceSize + plaintext.size() + kGcmTagSize);
    unsigned char* body = Bytes(out) + kGcmNonceSize;
    int written = 0;
    int last = 0;
    int ignored = 0;
    // The order is fixed, and the chain stops at the first failure: set-up, associated data
    // (passed with a null output), plaintext, final step, tag. The tag can be read only after the
    // final step and is written right behind the ciphertext.
    bool ok =
        ctx && EVP_EncryptInit_ex(ctx.get(), cipher, nullptr, Bytes(key), Bytes(*nonce)) == 1 &&
        (associatedData.empty() || EVP_EncryptUpdate(ctx.get(), nullptr, &ignored, Bytes(associatedData),
                                                     static_cast<int>(associatedData.size())) == 1) &&
        EVP_EncryptUpdate(ctx.get(), body, &written, Bytes(plaintext), static_cast<int>(plaintext.size())) ==
            1 &&
        EVP_EncryptFinal_ex(ctx.get(), body + written, &last) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kGcmTagSize),
                            body + written + last) == 1;
    if (!ok) {
        Fail("AES-GCM encrypt: failed");
        return std::nullopt;
    }
    return out;
}

std::optional<std::string> Crypto::AesGcmDecrypt(std::string_view key, std::string_view sealed,
                                                 std::string_view associatedData) {
    const EVP_CIPHER* cipher = GcmCipherFor(key.size());
    if (!cipher) {
        Fail("AES-GCM decrypt: key must be 16, 24 or 32 bytes, got " + std::to_string(key.size()));
        return std::nullopt;
    }
    // Without this check the body length computed below would wrap around. Input of exactly nonce
    // plus tag is accepted and stands for an empty plaintext.
    if (sealed.size() < kGcmNonceSize + kGcmTagSize) {
        Fail("AES-GCM decrypt: input shorter than nonce and tag");
        return std::nullopt;
    }
    if (!FitsInt(sealed.size()) || !FitsInt(associatedData.size())) {
        Fail("AES-GCM decrypt: input too large");
        return std::nullopt;
    }
    std::string_view nonce = sealed.substr(0, kGcmNonceSize);
    std::string_view body = sealed.substr(kGcmNonceSize, sealed.size() - kGcmNonceSize - kGcmTagSize);
    // The call that sets the tag takes a non-const pointer, hence a copy in place of a view.
    std::string tag(sealed.substr(sealed.size() - kGcmTagSize));
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    std::string out(body.size() + 16, '\0');
    int written = 0;
    int last = 0;
    int ignored = 0;
    // The expected tag has to be set before the final step, because that step compares it. The
    // bytes the update writes are not yet authenticated, so on a mismatch they are dropped and the
    // caller gets nothing.
    bool ok =
        ctx && EVP_DecryptInit_ex(ctx.get(), cipher, nullptr, Bytes(key), Bytes(nonce)) == 1 &&
        (associatedData.empty() || EVP_DecryptUpdate(ctx.get(), nullptr, &ignored, Bytes(associatedData),
                                                     static_cast<int>(associatedData.size())) == 1) &&
        EVP_DecryptUpdate(ctx.get(), Bytes(out), &written, Bytes(body), static_cast<int>(body.size())) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kGcmTagSize), tag.data()) ==
            1 &&
        EVP_DecryptFinal_ex(ctx.get(), Bytes(out) + written, &last) == 1;
    if (!ok) {
        Fail("AES-GCM decrypt: authentication failed");
        return std::nullopt;
    }
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

// Returns 16 raw bytes, not text; HexUpper turns them into 32 printable digits. A digest is never
// empty, so an empty string means failure.
std::string Crypto::Md5(std::string_view bytes) {
    std::string out(16, '\0');
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), Bytes(out), &size, EVP_md5(), nullptr) != 1) {
        Fail("MD5 failed");
        return {};
    }
    return out;
}

// Returns 32 raw bytes under the same convention as Md5.
std::string Crypto::Sha256(std::string_view bytes) {
    std::string out(32, '\0');
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), Bytes(out), &size, EVP_sha256(), nullptr) != 1) {
        Fail("SHA-256 failed");
        return {};
    }
    return out;
}

std::string Crypto::HexUpper(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) {
        // Where char is signed, a byte from 0x80 up would be negative and index outside the
        // digits. 0xAF gives 10 and 15, written as "AF".
        auto b = static_cast<unsigned char>(c);
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

std::optional<std::string> Crypto::RandomBytes(std::size_t n) {
    std::string out(n, '\0');
    // Asking for zero bytes succeeds with an empty string and does not touch the random source.
    if (!FitsInt(n) || (n > 0 && RAND_bytes(Bytes(out), static_cast<int>(n)) != 1)) {
        Fail("random source failed");
        return std::nullopt;
    }
    return out;
}

std::optional<std::string> Crypto::RsaPkcs1EncryptWithXmlKey(std::string_view xmlPublicKey,
                                                             std::string_view plaintext) {
    Pkey key = PublicKeyFromXml(xmlPublicKey);
    if (!key) return std::nullopt;
    PkeyCtx ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr));
    // The first encrypt call has a null output and just reports the room needed; the second does
    // the work and sets the real length. PKCS#1 padding takes at least 11 bytes, so a 2048-bit key
    // accepts at most 256 - 11 = 245 bytes of plaintext.
    std::size_t size = 0;
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1 ||
        EVP_PKEY_encrypt(ctx.get(), nullptr, &size, Bytes(plaintext), plaintext.size()) != 1) {
        Fail("RSA encrypt: set-up failed");
        return std::nullopt;
    }
    std::string out(size, '\0');
    if (EVP_PKEY_encrypt(ctx.get(), Bytes(out), &size, Bytes(plaintext), plaintext.size()) != 1) {
        Fail("RSA encrypt: failed (plaintext too long for the key?)");
        return std::nullopt;
    }
    out.resize(size);
    return out;
}

namespace {

// The private key read from `pem`, or null. Reading a PEM key costs OpenSSL 3 many times more than one
// decryption, and a service decrypts every sealed request with the same key, so each thread keeps the last
// key it read.
EVP_PKEY* PrivateKeyFromPem(std::string_view pem) {
    thread_local std::string cachedPem;
    thread_local Pkey cachedKey;
    // The cache owns the returned key, so callers must not free it. It stays valid until this
    // thread reads a different PEM text.
    if (cachedKey && cachedPem == pem) return cachedKey.get();
    // The BIO reads the text in place without copying it. The cast to int depends on the caller
    // having checked the size with FitsInt.
    Bio bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    Pkey key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr);
    // A text that cannot be read leaves the cached key and its text as they were, so the two still
    // belong together.
    if (!key) return nullptr;
    cachedPem.assign(pem);
    cachedKey = std::move(key);
    return cachedKey.get();
}

}  // namespace

std::optional<std::string> Crypto::RsaPkcs1DecryptWithPem(std::string_view privateKeyPem,
                                                          std::string_view ciphertext) {
    if (!FitsInt(privateKeyPem.size())) {
        Fail("RSA decrypt: key text too large");
        return std::nullopt;
    }
    EVP_PKEY* key = PrivateKeyFromPem(privateKeyPem);
    if (!key) {
        Fail("RSA decrypt: the private key could not be read");
        return std::nullopt;
    }
    PkeyCtx ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr));
    std::size_t size = 0;
    if (!ctx || EVP_PKEY_decrypt_init(ctx.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1 ||
        EVP_PKEY_decrypt(ctx.get(), nullptr, &size, Bytes(ciphertext), ciphertext.size()) != 1) {
        Fail("RSA decrypt: set-up failed");
        return std::nullopt;
    }
    std::string out(size, '\0');
    if (EVP_PKEY_decrypt(ctx.get(), Bytes(out), &size, Bytes(ciphertext), ciphertext.size()) != 1) {
        Fail("RSA decrypt: bad ciphertext");
        return std::nullopt;
    }
    // The size reported first is an upper bound. Once the padding is removed the plaintext is
    // shorter, and the second call has set its true length.
    out.resize(size);
    return out;
}

std::optional<std::string> Crypto::PasswordHash(std::string_view password, int iterations) {
    // PasswordVerify applies the same limits, so a count it would refuse is never written into a
    // record.
    if (iterations < kMinStoredIterations || iterations > kMaxStoredIterations) {
        Fail("password hash: iteration count " + std::to_string(iterations) + " is out of range");
        return std::nullopt;
    }
    // A random salt per call gives two records of the same password different hashes.
    auto salt = RandomBytes(kPasswordSaltSize);
    if (!salt) return std::nullopt;
    auto hash = Pbkdf2(password, *salt, iterations);
    if (!hash) return std::nullopt;
    // The fields are scheme, count, salt and hash. Base64 turns the 16-byte salt into 24
    // characters and the 32-byte hash into 44, and its alphabet has no "$", so the separators stay
    // unambiguous.
    return std::string(kPasswordScheme) + "$" + std::to_string(iterations) + "$" + Base64Encode(*salt) + "$" +
           Base64Encode(*hash);
}

bool Crypto::PasswordVerify(std::string_view password, std::string_view stored) {
    auto fields = SplitPasswordRecord(stored);
    if (!fields || (*fields)[0] != kPasswordScheme) {
        Fail("password verify: stored text is not a " + std::string(kPasswordScheme) + " record");
        return false;
    }
    // The count comes from the record rather than from a current setting, so records made with
    // different counts can all be verified.
    long iterations = 0;
    std::string_view count = (*fields)[1];
    if (!NumberText::Parse(count, iterations) || iterations < kMinStoredIterations ||
        iterations > kMaxStoredIterations) {
        Fail("password verify: stored iteration count is out of range");
        return false;
    }
    auto salt = Base64Decode((*fields)[2]);
    auto expected = Base64Decode((*fields)[3]);
    // A hash of the wrong length would otherwise merely compare as unequal; testing it here
    // reports a damaged record instead of a wrong password.
    if (!salt || !expected || salt->empty() || expected->size() != kPasswordHashSize) {
        Fail("password verify: stored salt or hash is damaged");
        return false;
    }
    auto actual = Pbkdf2(password, *salt, iterations);
    // A wrong password answers false without a log line, unlike the damaged records above.
    return actual && ConstantTimeEquals(*actual, *expected);
}

// Different lengths are answered at once. For equal lengths CRYPTO_memcmp goes through all bytes,
// so the time taken does not show where the first difference lies. Two empty views count as equal.
bool Crypto::ConstantTimeEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    return a.empty() || CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace engine
