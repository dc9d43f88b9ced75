/*
 * Follows sound from its source text or bytes to samples and cached clips. JSON descriptions go
 * through the synthesizer, which reports errors with their place in the description, and WAV bytes
 * are decoded to the same format, 16-bit mono at 44100 Hz. The clip tests sit on top and check
 * that a path is loaded once and rendered only when its samples are read. The clip cache and
 * render counter are shared by the process, so these tests clear the first and compare the second
 * with a value taken at their start.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synthesizer.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// The JSON must be well formed, since parse throws otherwise; only its content may be wrong. The
// last argument is the root that error places begin with, and the errors stay with the caller for
// checking.
std::optional<std::vector<int16_t>> Render(const char* json, ContentErrors& errors) {
    errors.SetQuiet(true);
    return Synthesizer::Render(nlohmann::json::parse(json), errors, "sounds/test.json");
}

TEST(Synthesis, DescriptionsMakeClipsOfTheirLength) {
    struct Case {
        const char* description;
        float seconds;
    };
    // A sequence adds its parts and gaps: 0.2 + 0.05 + 0.1 = 0.35 s. A mix lasts as long as its
    // longest part, here 0.4 s.
    for (
        const Case& c :
        {Case{R"({"kind": "tone", "frequency": 440, "duration": 0.25})", 0.25f},
         Case{R"({"kind": "noise", "duration": 0.1})", 0.1f},
         Case{R"({"kind": "sweep", "from": 880, "to": 110, "wave": "saw", "duration": 0.3})", 0.3f},
         Case{
             R"({"sequence": [{"kind": "tone", "duration": 0.2, "gap": 0.05}, {"kind": "tone", "duration": 0.1}]})",
             0.35f},
         Case{R"({"mix": [{"kind": "tone", "duration": 0.2}, {"kind": "noise", "duration": 0.4}]})", 0.4f}}) {
        ContentErrors errors;
        auto pcm = Render(c.description, errors);
        ASSERT_TRUE(pcm.has_value()) << c.description;
        // Two samples of slack allow for rounding to whole samples. Duration, checked next, works
        // from the description alone and so gets a tighter bound.
        EXPECT_NEAR(pcm->size() / 44100.0, c.seconds, 1.0 / 44100 * 2) << c.description;
        EXPECT_NEAR(Synthesizer::Duration(nlohmann::json::parse(c.description)), c.seconds, 1e-6)
            << c.description;
        EXPECT_TRUE(errors.empty());
    }
}

TEST(Synthesis, ToneHasItsFrequencyAndEnvelope) {
    ContentErrors errors;
    // A square wave stays at full level between its jumps, so the peak in a short window directly
    // shows volume × envelope.
    auto pcm = Render(R"({"kind": "tone", "frequency": 200, "wave": "square", "duration": 0.5, "volume": 0.5,
                         "envelope": {"attack": 0.1, "decay": 0, "sustain": 1, "release": 0.1}})",
                      errors);
    ASSERT_TRUE(pcm.has_value());
    int crossings = 0;
    // Counts sign changes between neighbouring samples, with zero taken as positive. 200 Hz over
    // 0.5 s is 100 periods of two changes each, so about 200.
    for (size_t i = 1; i < pcm->size(); ++i)
        if (((*pcm)[i - 1] < 0) != ((*pcm)[i] < 0)) ++crossings;
    EXPECT_NEAR(crossings, 2 * 200 * 0.5, 4);
    auto peakAround = [&](float seconds) {
        int peak = 0;
        size_t at = static_cast<size_t>(seconds * 44100);
        // The window is 441 samples, 10 ms, which holds two periods of the 200 Hz tone; it is cut
        // short at the end of the sound.
        for (size_t i = at; i < at + 441 && i < pcm->size(); ++i)
            peak = std::max(peak, std::abs(int((*pcm)[i])));
        return peak;
    };
    // 10 ms into a 0.1 s attack is a tenth of the way up, so a limit of 15 % of full volume leaves
    // some room. The last 10 ms of the release mirror this.
    EXPECT_LT(peakAround(0.0f), 32767 * 0.5 * 0.15) << "the attack starts quiet";
    EXPECT_NEAR(peakAround(0.25f), 32767 * 0.5, 200) << "full volume in the middle";
    EXPECT_LT(peakAround(0.49f), 32767 * 0.5 * 0.15) << "the release ends quiet";
}

TEST(Synthesis, BadDescriptionsNameTheirPlace) {
    struct Case {
        const char* description;
        const char* where;
        const char* message;
    };
    // Places are compared in full and messages by a fragment. An error inside a list carries its
    // index from 0, so /sequence/1/kind is the second part; the bad frequency is reported at the
    // description itself, not at a member.
    for (const Case& c :
         {Case{R"({"kind": "beep", "duration": 1})", "sounds/test.json/kind", "unknown sound kind 'beep'"},
          Case{R"({"kind": "tone", "duration": 0})", "sounds/test.json/duration", "above 0"},
          Case{R"({"kind": "tone", "wave": "zigzag", "duration": 1})", "sounds/test.json/wave", "zigzag"},
          Case{R"({"kind": "tone", "frequency": -5, "duration": 1})", "sounds/test.json", "frequencies"},
          Case{R"({"sequence": [{"kind": "tone", "duration": 1}, {"kind": "x"}]})",
               "sounds/test.json/sequence/1/kind", "unknown sound kind"},
          // Members of the wrong type, and seeds that are no 32-bit whole number, are refused, not converted.
          Case{R"({"mix": [{"kind": {"attack": 1}, "duration": 1}]})", "sounds/test.json/mix/0/kind",
               "expected a text"},
          Case{R"({"kind": "tone", "wave": 3, "duration": 1})", "sounds/test.json/wave", "expected a text"},
          Case{R"({"kind": "noise", "duration": 1, "seed": -5})", "sounds/test.json/seed", "whole number"},
          Case{R"({"kind": "noise", "duration": 1, "seed": 1e30})", "sounds/test.json/seed", "whole number"},
          Case{R"({"kind": "noise", "duration": 1, "seed": 2.5})", "sounds/test.json/seed",
               "whole number"}}) {
        // A fresh list per case, so that the first entry belongs to this description.
        ContentErrors errors;
        EXPECT_FALSE(Render(c.description, errors).has_value()) << c.description;
        ASSERT_FALSE(errors.empty()) << c.description;
        EXPECT_EQ(errors.entries()[0].where, c.where);
        EXPECT_NE(errors.entries()[0].message.find(c.message), std::string::npos)
            << errors.entries()[0].message;
    }
}

// Builds a RIFF file with one 16-byte fmt chunk and one data chunk, numbers in little-endian
// order. The RIFF size leaves out its own 8-byte header: 4 + 24 + 8 + data, so 200 data bytes give
// 236. No pad byte is written, so the data should have an even length.
std::string Wav(uint16_t channels, uint32_t rate, uint16_t bits, const std::vector<uint8_t>& data) {
    // Braces build the string from single characters, which keeps zero bytes that a C string would
    // end at.
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // The leading 1 is the format code for PCM. For stereo, 22050 Hz and 8 bits this gives 44100
    // bytes per second and 2 bytes per frame.
    std::string fmt = u16(1) + u16(channels) + u32(rate) + u32(rate * channels * bits / 8) +
                      u16(channels * bits / 8) + u16(bits);
    std::string body(data.begin(), data.end());
    return "RIFF" + u32(static_cast<uint32_t>(4 + 8 + fmt.size() + 8 + body.size())) + "WAVE" + "fmt " +
           u32(static_cast<uint32_t>(fmt.size())) + fmt + "data" + u32(static_cast<uint32_t>(body.size())) +
           body;
}

TEST(Wav, PcmFilesAreReadAsMonoAt44100) {
    // 8-bit stereo at 22050 Hz: 100 frames, left full up, right full down → mono silence, twice as many
    // samples.
    std::vector<uint8_t> frames;
    // 8-bit WAV samples are unsigned around 128: 255 is +127 and 1 is -127, so the two channels
    // average to zero.
    for (int i = 0; i < 100; ++i) frames.insert(frames.end(), {255, 1});
    std::string error;
    auto pcm = WavReader::Decode(Wav(2, 22050, 8, frames), error);
    ASSERT_TRUE(pcm.has_value()) << error;
    EXPECT_EQ(pcm->size(), 200u);
    for (int16_t s : *pcm) EXPECT_LE(std::abs(int(s)), 300);

    std::vector<uint8_t> loud;
    // Low byte first: 0x00, 0x40 is 0x4000. The file is already mono at 44100 Hz, so the sample
    // count must stay 441.
    for (int i = 0; i < 441; ++i) loud.insert(loud.end(), {0x00, 0x40});  // 16384
    pcm = WavReader::Decode(Wav(1, 44100, 16, loud), error);
    ASSERT_TRUE(pcm.has_value()) << error;
    EXPECT_EQ(pcm->size(), 441u);
    EXPECT_NEAR((*pcm)[10], 16383, 2);

    EXPECT_FALSE(WavReader::Decode("not a wave", error).has_value());
    // The 882 bytes also divide evenly into 24-bit samples, so it is the bit depth that is
    // refused, not a cut-off sample.
    EXPECT_FALSE(WavReader::Decode(Wav(1, 44100, 24, loud), error).has_value());
    EXPECT_NE(error.find("PCM"), std::string::npos);
}

TEST(Clips, MissingSoundLogsOnceAndPlaysSilence) {
    AudioClip::ClearCache();
    LogCapture log;
    AudioClipPtr clip = AudioClip::Load("sounds/no_such_sound", "/Player/Gun");
    // A second owner asks for the same path: it gets the cached placeholder and adds no line, so
    // the log names only the first owner.
    AudioClipPtr again = AudioClip::Load("sounds/no_such_sound", "/Player/Other");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip, again);
    EXPECT_TRUE(clip->placeholder());
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(log.Count("a silent clip plays instead"), 1) << log.Text();
    EXPECT_TRUE(log.Contains("/Player/Gun"));
    EXPECT_TRUE(log.Contains("silent"));
}

TEST(Clips, ShippedDemoSoundsAreMadeOnceAndCached) {
    AudioClip::ClearCache();
    LogCapture log;
    for (const char* path :
         {"sounds/demo_click", "sounds/demo_hit", "sounds/demo_fire", "sounds/demo_music"}) {
        AudioClipPtr clip = AudioClip::Load(path);
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_FALSE(clip->placeholder()) << path << "\n" << log.Text();
        EXPECT_GT(clip->length(), 0.0f);
        // Compares pointers: the second load must return the same clip object, not an equal copy.
        EXPECT_EQ(AudioClip::Load(path), clip);
    }
    // An empty log means that no demo sound fell back to silence.
    EXPECT_EQ(log.Text(), "");
}

TEST(Clips, SynthesisedClipsKnowTheirLengthAndRenderOnceWhenFirstRead) {
    AudioClip::ClearCache();
    // The counter runs over the whole process, so only the difference from here on says anything
    // about this test.
    const int before = Synthesizer::RenderCount();
    AudioClipPtr music = AudioClip::Load("sounds/muzik_arka_1");
    AudioClipPtr click = AudioClip::Load("sounds/buton");
    ASSERT_FALSE(music->placeholder());
    EXPECT_EQ(Synthesizer::RenderCount(), before) << "loading a clip renders nothing";
    EXPECT_FALSE(music->rendered());

    // The length promised before rendering is the length rendered, to the sample.
    const int promised = music->samples();
    EXPECT_EQ(static_cast<int>(music->data().size()), promised);
    EXPECT_TRUE(music->rendered());
    EXPECT_EQ(Synthesizer::RenderCount(), before + 1);

    for (int play = 0; play < 3; ++play) {
        EXPECT_EQ(AudioClip::Load("sounds/muzik_arka_1"), music);
        music->data();
    }
    EXPECT_EQ(Synthesizer::RenderCount(), before + 1) << "played and loaded again, rendered once";
    // Reading one clip renders that clip only; this one was loaded but its samples were never
    // asked for.
    EXPECT_FALSE(click->rendered());
}

TEST(Synthesis, SampleCountsAgreeWithRenderingForNestedScores) {
    // Several of these times are not whole samples: 0.013 s is 573.3 and 0.0333 s is 1468.53.
    // Counting and rendering must round each part and gap alike, or the totals drift apart.
    const char* description = R"({"sequence": [
        {"mix": [{"kind": "tone", "duration": 0.13}, {"kind": "noise", "duration": 0.071}], "gap": 0.013},
        {"kind": "sweep", "from": 300, "to": 900, "wave": "triangle", "duration": 0.0333, "gap": 0.2},
        {"kind": "tone", "wave": "saw", "duration": 0.01}]})";
    ContentErrors errors;
    auto score = Synthesizer::Parse(nlohmann::json::parse(description), errors, "sounds/test.json");
    ASSERT_NE(score, nullptr);
    // Exact equality, with no tolerance, because clips announce their length from the count before
    // anything is rendered.
    EXPECT_EQ(Synthesizer::SampleCount(*score), Synthesizer::Render(*score).size());
}

}  // namespace
