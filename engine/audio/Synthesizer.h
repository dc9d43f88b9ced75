#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ContentError.h"

namespace engine {

// Turns a short sound description into mono PCM at 44100 Hz. A description is one voice,
//   {"kind": "tone", "frequency": 440, "wave": "sine", "duration": 0.2, "volume": 0.8,
//    "envelope": {"attack": 0.01, "decay": 0.05, "sustain": 0.6, "release": 0.1}}
//   {"kind": "noise", "duration": 0.3}
//   {"kind": "sweep", "from": 880, "to": 220, "wave": "square", "duration": 0.25}
// (waves: sine, square, triangle, saw; the envelope's release ends at the duration), or
//   {"sequence": [VOICE, ...]}  voices one after another (a tune), each may add "gap" seconds after it;
//   {"mix": [VOICE, ...]}       voices summed (a chord, a hit with noise).
// A description is parsed once into a Score, which knows its exact sample count without rendering;
// rendering is the costly step and happens only when the samples are really needed.
class Synthesizer {
  public:
    class Score;
    using ScorePtr = std::shared_ptr<const Score>;

    // Checks a description and makes its score; nullptr (with the errors added) when it is invalid.
    static ScorePtr Parse(const nlohmann::json& description, ContentErrors& errors, const std::string& where);
    static std::vector<int16_t> Render(const Score& score);
    // Samples the score renders, known without rendering it.
    static size_t SampleCount(const Score& score);
    // Parse and render in one step (tests, tools).
    static std::optional<std::vector<int16_t>> Render(const nlohmann::json& description,
                                                      ContentErrors& errors, const std::string& where);
    // Seconds the description lasts (0 when it is invalid).
    static float Duration(const nlohmann::json& description);
    // How many scores have been rendered in this process (the clip cache renders each clip once).
    static int RenderCount() { return renders_.load(); }

  private:
    static inline std::atomic<int> renders_{0};
};

}  // namespace engine
