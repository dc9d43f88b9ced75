/*
 * Draws random identifiers as hexadecimal or decimal text; when the random source fails, both
 * return nothing rather than a shortened token.
 */
#include "server/RandomTokens.h"

#include "engine/platform/Crypto.h"

namespace server {

std::optional<std::string> RandomTokens::Hex(std::size_t bytes) {
    auto raw = engine::Crypto::RandomBytes(bytes);
    if (!raw) return std::nullopt;
    std::string hex = engine::Crypto::HexUpper(*raw);
    for (char& c : hex) c = static_cast<char>(c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c);
    return hex;
}

std::optional<std::string> RandomTokens::Digits(std::size_t count) {
    std::string out;
    while (out.size() < count) {
        auto raw = engine::Crypto::RandomBytes(1);
        if (!raw) return std::nullopt;
        // Plain char may be signed, and bytes from 128 up would then turn negative and spoil the
        // remainder. As unsigned, 137 gives "7" and 251 is dropped and drawn again.
        auto byte = static_cast<unsigned char>((*raw)[0]);
        // 250 = 25 × 10: bytes at or above it would favour the low digits.
        if (byte < 250) out += static_cast<char>('0' + byte % 10);
    }
    return out;
}

}  // namespace server
