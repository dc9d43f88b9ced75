#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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
class Synthesizer {
public:
    static std::optional<std::vector<int16_t>> Render(const nlohmann::json& description, ContentErrors& errors,
                                                      const std::string& where);
    // Seconds the description lasts (0 when it is invalid).
    static float Duration(const nlohmann::json& description);

private:
    static bool RenderVoice(const nlohmann::json& voice, std::vector<float>& out, ContentErrors& errors,
                            const std::string& where);
};

}  // namespace engine
