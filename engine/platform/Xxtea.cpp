/*
 * Encrypts byte strings by packing them into 32-bit words, mixing the words in place over several
 * rounds and unpacking them again. Decryption runs the same rounds backwards, then uses the last
 * word as the plaintext length to cut off the padding. Empty input passes through unchanged both
 * ways.
 */
#include "engine/platform/Xxtea.h"

namespace engine {
namespace {

constexpr uint32_t kDelta = 0x9E3779B9u;
using Words = std::vector<uint32_t>;

Words ToWords(const Xxtea::Bytes& data, bool appendLength) {
    // Rounds up to whole words: 5 bytes take 2 words, or 3 with the length.
    Words words((data.size() + 3) / 4 + (appendLength ? 1 : 0), 0u);
    for (size_t i = 0; i < data.size(); ++i) words[i / 4] |= static_cast<uint32_t>(data[i]) << (8 * (i % 4));
    if (appendLength) words.back() = static_cast<uint32_t>(data.size());
    return words;
}

Xxtea::Bytes ToByteArray(const Words& words) {
    Xxtea::Bytes bytes(words.size() * 4);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(words[i / 4] >> (8 * (i % 4)));
    return bytes;
}

// Always gives four words, so the index (p & 3) ^ e in Mx stays within 0 to 3.
Words KeyWords(const Xxtea::Bytes& key) {
    Xxtea::Bytes fixed(16, 0);
    for (size_t i = 0; i < key.size() && i < 16; ++i) fixed[i] = key[i];
    return ToWords(fixed, false);
}

uint32_t Mx(uint32_t sum, uint32_t y, uint32_t z, size_t p, uint32_t e, const Words& k) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

void EncryptWords(Words& v, const Words& k) {
    const size_t n = v.size();
    if (n < 2) return;
    // Short data gets more rounds: 2 words take 32, more than 52 words take 6.
    uint32_t rounds = static_cast<uint32_t>(6 + 52 / n);
    uint32_t sum = 0, z = v[n - 1], y;
    while (rounds-- > 0) {
        sum += kDelta;
        uint32_t e = (sum >> 2) & 3;
        size_t p = 0;
        for (; p < n - 1; ++p) {
            y = v[p + 1];
            // z keeps the updated word, so the next one mixes in its new left neighbour and its
            // old right one.
            z = v[p] += Mx(sum, y, z, p, e, k);
        }
        y = v[0];
        z = v[n - 1] += Mx(sum, y, z, p, e, k);
    }
}

void DecryptWords(Words& v, const Words& k) {
    const size_t n = v.size();
    if (n < 2) return;
    uint32_t rounds = static_cast<uint32_t>(6 + 52 / n);
    // Starts at the sum encryption ended with, modulo 2^32; going from the last word down then
    // meets the same neighbour values.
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

}  // namespace

Xxtea::Bytes Xxtea::Encrypt(const Bytes& data, const Bytes& key) {
    if (data.empty()) return data;
    Words v = ToWords(data, true);
    EncryptWords(v, KeyWords(key));
    return ToByteArray(v);
}

std::optional<Xxtea::Bytes> Xxtea::Decrypt(const Bytes& data, const Bytes& key) {
    if (data.empty()) return data;
    Words v = ToWords(data, false);
    DecryptWords(v, KeyWords(key));
    const int64_t b = static_cast<int64_t>(v.size()) * 4;
    const int64_t m = v.back();
    // For 3 words b is 12, so only lengths 5 to 8 fit. Signed arithmetic keeps b - 7 from wrapping
    // for a single word.
    if (m < b - 7 || m > b - 4) return std::nullopt;
    Bytes plain = ToByteArray(v);
    plain.resize(static_cast<size_t>(m));
    return plain;
}

}  // namespace engine
