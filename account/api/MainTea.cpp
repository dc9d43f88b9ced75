/*
 * Wraps the engine's XXTEA byte cipher in overloads for text and Base64. Each overload converts
 * its arguments to bytes, calls the cipher, and converts the result back, so all forms give the
 * same ciphertext for the same bytes. On the way back, an empty optional from any step is passed
 * through to the caller.
 */
#include "account/api/MainTea.h"

#include "engine/platform/Crypto.h"
#include "engine/platform/Xxtea.h"

namespace UserLogin {
namespace {

// The view covers the bytes by explicit length, so zero bytes inside ciphertext are kept. It
// borrows the vector's memory only for the duration of the call.
std::string Base64(const MainTea::Bytes& bytes) {
    return engine::Crypto::Base64Encode(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Invalid Base64 ends here as an empty optional, before any decryption is tried.
std::optional<MainTea::Bytes> FromBase64(std::string_view text) {
    std::optional<std::string> raw = engine::Crypto::Base64Decode(text);
    if (!raw) return std::nullopt;
    return MainTea::ToBytes(*raw);
}

// Keeps failure apart from an empty plaintext: no bytes stay an empty optional, while zero bytes
// become "".
std::optional<std::string> AsText(const std::optional<MainTea::Bytes>& bytes) {
    if (!bytes) return std::nullopt;
    return MainTea::ToText(*bytes);
}

}  // namespace

MainTea::Bytes MainTea::Encrypt(const Bytes& data, const Bytes& key) {
    return engine::Xxtea::Encrypt(data, key);
}
// A text key is used as its raw bytes, so it matches a byte key with the same content.
MainTea::Bytes MainTea::Encrypt(const Bytes& data, std::string_view key) {
    return engine::Xxtea::Encrypt(data, ToBytes(key));
}
MainTea::Bytes MainTea::Encrypt(std::string_view data, const Bytes& key) {
    return engine::Xxtea::Encrypt(ToBytes(data), key);
}
MainTea::Bytes MainTea::Encrypt(std::string_view data, std::string_view key) {
    return engine::Xxtea::Encrypt(ToBytes(data), ToBytes(key));
}

std::optional<MainTea::Bytes> MainTea::Decrypt(const Bytes& data, const Bytes& key) {
    return engine::Xxtea::Decrypt(data, key);
}
std::optional<MainTea::Bytes> MainTea::Decrypt(const Bytes& data, std::string_view key) {
    return engine::Xxtea::Decrypt(data, ToBytes(key));
}

std::string MainTea::EncryptToBase64String(const Bytes& data, const Bytes& key) {
    return Base64(Encrypt(data, key));
}
std::string MainTea::EncryptToBase64String(const Bytes& data, std::string_view key) {
    return Base64(Encrypt(data, key));
}
std::string MainTea::EncryptToBase64String(std::string_view data, const Bytes& key) {
    return Base64(Encrypt(data, key));
}
std::string MainTea::EncryptToBase64String(std::string_view data, std::string_view key) {
    return Base64(Encrypt(data, key));
}

std::optional<MainTea::Bytes> MainTea::DecryptBase64String(std::string_view data, const Bytes& key) {
    std::optional<Bytes> raw = FromBase64(data);
    // Both failures, bad Base64 and a failed decryption, look the same to the caller.
    if (!raw) return std::nullopt;
    return Decrypt(*raw, key);
}
std::optional<MainTea::Bytes> MainTea::DecryptBase64String(std::string_view data, std::string_view key) {
    // Only the key is converted here; the overload above does the Base64 step, so that rule lives
    // in one place.
    return DecryptBase64String(data, ToBytes(key));
}

std::optional<std::string> MainTea::DecryptToString(const Bytes& data, const Bytes& key) {
    // The bytes are copied into the string without a check that they are valid UTF-8.
    return AsText(Decrypt(data, key));
}
std::optional<std::string> MainTea::DecryptToString(const Bytes& data, std::string_view key) {
    return AsText(Decrypt(data, key));
}
std::optional<std::string> MainTea::DecryptBase64StringToString(std::string_view data, const Bytes& key) {
    return AsText(DecryptBase64String(data, key));
}
std::optional<std::string> MainTea::DecryptBase64StringToString(std::string_view data, std::string_view key) {
    return AsText(DecryptBase64String(data, key));
}

}  // namespace UserLogin
