#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Reads PCM WAV files (8/16-bit, mono or stereo, any rate) into mono 16-bit samples at 44100 Hz.
class WavReader {
  public:
    // Nothing and `error` filled when the bytes are not such a file.
    static std::optional<std::vector<int16_t>> Decode(const std::string& bytes, std::string& error);
};

}  // namespace engine
