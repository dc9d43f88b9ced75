// The synthesiser's clip descriptions: checked and made into a score, which must stay within the clip length
// limit; a score of a few seconds is rendered, and renders exactly the samples it announced.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/audio/Synthesizer.h"
#include "engine/core/ContentError.h"

using engine::Synthesizer;

// Longer clips cost the run's time in rendering and test nothing a short one does not.
constexpr size_t kMaxRenderedSamples = 44100 * 4;
// The synthesiser refuses descriptions longer than 300 seconds; a sample's rounding per voice is allowed for.
constexpr size_t kMaxAcceptedSamples = 44100 * 301;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const nlohmann::json description = nlohmann::json::parse(fuzz::Text(data, size), nullptr, false);
    if (description.is_discarded()) return 0;
    engine::ContentErrors errors;
    Synthesizer::ScorePtr score = Synthesizer::Parse(description, errors, "fuzz.json");
    if (!score) return 0;
    // However it is nested, a score the check accepted lasts at most five minutes.
    const size_t samples = Synthesizer::SampleCount(*score);
    if (samples > kMaxAcceptedSamples) fuzz::Fail();
    if (samples <= kMaxRenderedSamples && Synthesizer::Render(*score).size() != samples) fuzz::Fail();
    return 0;
}
