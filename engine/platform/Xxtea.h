#pragma once
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// XXTEA (corrected block TEA) over bytes. Data is packed little-endian into 32-bit words; the key is
// fixed to 16 bytes (zero-padded or truncated); encryption appends a word holding the plaintext length,
// which decryption checks.
class Xxtea {
  public:
    using Bytes = std::vector<uint8_t>;

    static Bytes Encrypt(const Bytes& data, const Bytes& key);
    // Nothing when the length word does not fit the data (a wrong key or corrupted bytes).
    static std::optional<Bytes> Decrypt(const Bytes& data, const Bytes& key);
};

}  // namespace engine
