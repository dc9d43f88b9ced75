/*
 * Decodes a WAV file held in memory in three passes: it walks the chunks to find the format and
 * the samples, averages the channels into mono floats, then interpolates those to the clip rate.
 * The checks between the passes guarantee that the later divisions and byte reads are valid.
 */
#include "engine/audio/WavReader.h"

#include <cstring>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {
// Little-endian: 44 AC 00 00 in hex reads as 44100. The bytes go through uint8_t so that values
// above 127 do not turn negative, and the caller makes sure four bytes are there.
uint32_t U32(const std::string& b, size_t at) {
    return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
           static_cast<uint8_t>(b[at + 2]) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t U16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}
}  // namespace

std::optional<std::vector<int16_t>> WavReader::Decode(const std::string& bytes, std::string& error) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    size_t dataAt = 0, dataSize = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        std::string id = bytes.substr(at, 4);
        size_t size = U32(bytes, at + 4);
        size_t body = at + 8;
        if (body + size > bytes.size()) size = bytes.size() - body;  // a truncated last chunk
        // Requiring 16 bytes keeps the read of bits at offset 14 inside the chunk.
        if (id == "fmt " && size >= 16) {
            format = U16(bytes, body);
            channels = U16(bytes, body + 2);
            rate = U32(bytes, body + 4);
            bits = U16(bytes, body + 14);
        } else if (id == "data") {
            dataAt = body;
            dataSize = size;
        }
        // Chunks start on even offsets, so one of 5 bytes is followed by a padding byte that its
        // size leaves out.
        at = body + size + (size & 1);
    }
    if (format != 1 || (bits != 8 && bits != 16) || channels < 1 || channels > 2 || rate < 1000 ||
        rate > 192000) {
        error = "only 8- or 16-bit PCM, mono or stereo, is read";
        return std::nullopt;
    }
    // Zero can mean "not found" because a chunk body never starts before byte 20. An empty data
    // chunk passes and gives an empty result.
    if (dataAt == 0) {
        error = "no data chunk";
        return std::nullopt;
    }
    const size_t frameBytes = static_cast<size_t>(bits / 8) * channels;
    // Rounds down, dropping an incomplete last frame.
    const size_t frames = dataSize / frameBytes;
    std::vector<float> mono(frames);
    for (size_t f = 0; f < frames; ++f) {
        float sum = 0;
        for (int c = 0; c < channels; ++c) {
            size_t at = dataAt + f * frameBytes + c * (bits / 8);
            if (bits == 8)
                sum += (static_cast<uint8_t>(bytes[at]) - 128) / 128.0f;
            else
                sum += static_cast<int16_t>(U16(bytes, at)) / 32768.0f;
        }
        mono[f] = sum / channels;
    }
    // Resample to the clip rate (linear).
    const double step = static_cast<double>(rate) / AudioClip::kSampleRate;
    const size_t outCount = frames == 0 ? 0 : static_cast<size_t>(frames / step);
    std::vector<int16_t> out(outCount);
    for (size_t i = 0; i < outCount; ++i) {
        double src = i * step;
        size_t a = static_cast<size_t>(src);
        // The last frame has no successor, so it is blended with itself. At 22050 Hz the step is
        // 0.5, and 100 frames give 200 samples, the last at position 99.5.
        size_t b = std::min(a + 1, frames - 1);
        float frac = static_cast<float>(src - a);
        float v = mono[a] + (mono[b] - mono[a]) * frac;
        out[i] = static_cast<int16_t>(std::max(-1.0f, std::min(1.0f, v)) * 32767.0f);
    }
    return out;
}

}  // namespace engine
