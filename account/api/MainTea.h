#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace UserLogin {

// XXTEA (corrected block TEA) over bytes. Data is packed little-endian into 32-bit words; the key is
// fixed to 16 bytes (zero-padded or truncated); encryption appends a word holding the plaintext length,
// which decryption checks. Text is taken and given as UTF-8.
// The byte core is the engine's Xxtea; this class adds the text and Base64 forms.
class MainTea {
  public:
    using Bytes = std::vector<uint8_t>;

    static Bytes Encrypt(const Bytes& data, const Bytes& key);
    static Bytes Encrypt(const Bytes& data, std::string_view key);
    static Bytes Encrypt(std::string_view data, const Bytes& key);
    static Bytes Encrypt(std::string_view data, std::string_view key);

    static std::string EncryptToBase64String(const Bytes& data, const Bytes& key);
    static std::string EncryptToBase64String(const Bytes& data, std::string_view key);
    static std::string EncryptToBase64String(std::string_view data, const Bytes& key);
    static std::string EncryptToBase64String(std::string_view data, std::string_view key);

    // Nothing when the length word does not fit the data (a wrong key or corrupted bytes).
    static std::optional<Bytes> Decrypt(const Bytes& data, const Bytes& key);
    static std::optional<Bytes> Decrypt(const Bytes& data, std::string_view key);
    // Nothing also when the text is not Base64.
    static std::optional<Bytes> DecryptBase64String(std::string_view data, const Bytes& key);
    static std::optional<Bytes> DecryptBase64String(std::string_view data, std::string_view key);
    static std::optional<std::string> DecryptToString(const Bytes& data, const Bytes& key);
    static std::optional<std::string> DecryptToString(const Bytes& data, std::string_view key);
    static std::optional<std::string> DecryptBase64StringToString(std::string_view data, const Bytes& key);
    static std::optional<std::string> DecryptBase64StringToString(std::string_view data,
                                                                  std::string_view key);

    static Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }
    static std::string ToText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
};

}  // namespace UserLogin
