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
//
// The byte core is inline because the SDK layer below the account layer derives asset names with it.
class MainTea {
  public:
    using Bytes = std::vector<uint8_t>;

    static Bytes Encrypt(const Bytes& data, const Bytes& key) { return EncryptCore(data, key); }
    static Bytes Encrypt(const Bytes& data, std::string_view key) { return EncryptCore(data, ToBytes(key)); }
    static Bytes Encrypt(std::string_view data, const Bytes& key) { return EncryptCore(ToBytes(data), key); }
    static Bytes Encrypt(std::string_view data, std::string_view key) {
        return EncryptCore(ToBytes(data), ToBytes(key));
    }

    static std::string EncryptToBase64String(const Bytes& data, const Bytes& key);
    static std::string EncryptToBase64String(const Bytes& data, std::string_view key);
    static std::string EncryptToBase64String(std::string_view data, const Bytes& key);
    static std::string EncryptToBase64String(std::string_view data, std::string_view key);

    // Nothing when the length word does not fit the data (a wrong key or corrupted bytes).
    static std::optional<Bytes> Decrypt(const Bytes& data, const Bytes& key) {
        return DecryptCore(data, key);
    }
    static std::optional<Bytes> Decrypt(const Bytes& data, std::string_view key) {
        return DecryptCore(data, ToBytes(key));
    }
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

  private:
    static constexpr uint32_t kDelta = 0x9E3779B9u;
    using Words = std::vector<uint32_t>;

    static Words ToWords(const Bytes& data, bool appendLength) {
        Words words((data.size() + 3) / 4 + (appendLength ? 1 : 0), 0u);
        for (size_t i = 0; i < data.size(); ++i)
            words[i / 4] |= static_cast<uint32_t>(data[i]) << (8 * (i % 4));
        if (appendLength) words.back() = static_cast<uint32_t>(data.size());
        return words;
    }
    static Bytes ToByteArray(const Words& words) {
        Bytes bytes(words.size() * 4);
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<uint8_t>(words[i / 4] >> (8 * (i % 4)));
        return bytes;
    }
    static Words KeyWords(const Bytes& key) {
        Bytes fixed(16, 0);
        for (size_t i = 0; i < key.size() && i < 16; ++i) fixed[i] = key[i];
        return ToWords(fixed, false);
    }
    static uint32_t Mx(uint32_t sum, uint32_t y, uint32_t z, size_t p, uint32_t e, const Words& k) {
        return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
    }
    static void EncryptWords(Words& v, const Words& k) {
        const size_t n = v.size();
        if (n < 2) return;
        uint32_t rounds = static_cast<uint32_t>(6 + 52 / n);
        uint32_t sum = 0, z = v[n - 1], y;
        while (rounds-- > 0) {
            sum += kDelta;
            uint32_t e = (sum >> 2) & 3;
            size_t p = 0;
            for (; p < n - 1; ++p) {
                y = v[p + 1];
                z = v[p] += Mx(sum, y, z, p, e, k);
            }
            y = v[0];
            z = v[n - 1] += Mx(sum, y, z, p, e, k);
        }
    }
    static void DecryptWords(Words& v, const Words& k) {
        const size_t n = v.size();
        if (n < 2) return;
        uint32_t rounds = static_cast<uint32_t>(6 + 52 / n);
        uint32_t sum = rounds * kDelta, y = v[0], z;
        while (rounds-- > 0) {
            uint32_t e = (sum >> 2) & 3;
            size_t p = n - 1;
            for (; p > 0; --p) {
                z = v[p - 1];
                y = v[p] -= Mx(sum, y, z, p, e, k);
            }
            z = v[n - 1];
            y = v[0] -= Mx(sum, y, z, p, e, k);
            sum -= kDelta;
        }
    }
    static Bytes EncryptCore(const Bytes& data, const Bytes& key) {
        if (data.empty()) return data;
        Words v = ToWords(data, true);
        EncryptWords(v, KeyWords(key));
        return ToByteArray(v);
    }
    static std::optional<Bytes> DecryptCore(const Bytes& data, const Bytes& key) {
        if (data.empty()) return data;
        Words v = ToWords(data, false);
        DecryptWords(v, KeyWords(key));
        const int64_t b = static_cast<int64_t>(v.size()) * 4;
        const int64_t m = v.back();
        if (m < b - 7 || m > b - 4) return std::nullopt;
        Bytes plain = ToByteArray(v);
        plain.resize(static_cast<size_t>(m));
        return plain;
    }
};

}  // namespace UserLogin
