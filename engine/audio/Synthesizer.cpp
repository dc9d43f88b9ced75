/*
 * Turns JSON sound descriptions into 16-bit samples in two stages. Parsing recurses through the
 * description, checks it and fills a tree of Score nodes, working out each node's sample count on
 * the way back up. Rendering walks that tree, and every node appends its float samples to the end
 * of the buffer it is given. The counts tie the stages together: voices write exactly that many
 * samples through a raw pointer, so the lengths computed in parsing and those produced in
 * rendering must agree. Levels are clipped only in the last conversion to integers.
 */
#include "engine/audio/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/JsonNumber.h"

namespace engine {

using nlohmann::json;

namespace {
constexpr double kPi = 3.14159265358979323846;
// Longest sound a description may make (a music loop), in seconds.
constexpr float kMaxSeconds = 300;

// A number a float does not hold (1e300) is no number here either: the fallback stands.
float Number(const json& j, const char* key, float fallback) {
    return JsonNumber::Member(j, key, fallback).value_or(fallback);
}

// A text member, or the fallback when it is absent; nothing when it is there but no text.
std::optional<std::string> Text(const json& j, const char* key, const std::string& fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

enum class Kind : uint8_t { Tone, Noise, Sweep, Sequence, Mix };
enum class Wave : uint8_t { Sine, Square, Triangle, Saw };

// Names match exactly, in lower case; nothing for any other name, which ParseVoice reports as an
// error.
std::optional<Wave> WaveNamed(const std::string& name) {
    if (name == "sine") return Wave::Sine;
    if (name == "square") return Wave::Square;
    if (name == "triangle") return Wave::Triangle;
    if (name == "saw") return Wave::Saw;
    return std::nullopt;
}

// Phase counts cycles, not radians, and only its fraction matters. Every shape stays within -1..1;
// the triangle, for example, goes from -1 at p = 0 up to 1 at p = 0.5 and back. The shape is a
// template argument, so the choice costs nothing per sample.
template <Wave W>
double WaveAt(double phase) {
    double p = phase - std::floor(phase);
    if constexpr (W == Wave::Square)
        return p < 0.5 ? 1.0 : -1.0;
    else if constexpr (W == Wave::Triangle)
        return 1.0 - 4.0 * std::fabs(p - 0.5);
    else if constexpr (W == Wave::Saw)
        return 2.0 * p - 1.0;
    else
        return std::sin(2 * kPi * p);
}

struct Envelope {
    float attack = 0.005f, decay = 0, sustain = 1, release = 0.02f;

    // Level at t seconds into a voice of the given duration. With decay 0 the middle branch cannot
    // be reached, so nothing divides by zero.
    float At(float t, float duration) const {
        float level;
        if (t < attack)
            level = attack > 0 ? t / attack : 1;
        else if (t < attack + decay)
            level = 1 - (1 - sustain) * (t - attack) / decay;
        else
            level = sustain;
        // The release scales whatever level was reached, so in a short voice it can overlap the
        // attack or decay. With duration 0.2 and release 0.02, t = 0.19 leaves 0.01 s and halves
        // the level.
        float left = duration - t;
        if (release > 0 && left < release) level *= std::max(0.0f, left / release);
        return level;
    }
};

// Both ParseGroup and RenderInto size gaps through this function, which keeps a sequence's count
// equal to what it renders. A negative gap counts as none, and a part of a sample is dropped.
size_t GapSamples(float gap) {
    return static_cast<size_t>(std::max(0.0f, gap) * AudioClip::kSampleRate);
}
}  // namespace

// One parsed voice or group of voices, with its sample count known up front.
class Synthesizer::Score {
  public:
    Kind kind = Kind::Tone;
    Wave wave = Wave::Sine;
    // Groups leave duration and the frequencies at their defaults; gap matters only to a parent
    // Sequence, which adds the silence itself.
    float duration = 0, volume = 0.8f, from = 440, to = 440, gap = 0;
    uint32_t seed = 1;
    Envelope envelope;
    std::vector<Score> parts;  // Sequence and Mix
    size_t count = 0;          // samples this score renders (without its own gap)

    void RenderInto(std::vector<float>& out) const;

  private:
    template <Wave W>
    void RenderTone(float* out) const;
    void RenderNoise(float* out) const;
};

template <Wave W>
void Synthesizer::Score::RenderTone(float* out) const {
    // Phase is accumulated step by step rather than computed from t, so a changing frequency bends
    // the wave without jumps.
    double phase = 0;
    const bool sweep = kind == Kind::Sweep;
    for (size_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / AudioClip::kSampleRate;
        // A sweep moves by equal ratios in equal times: from 880 to 220, halfway gives 880 *
        // 0.25^0.5 = 440. This needs from and duration above 0, which ParseVoice ensures.
        double f = sweep ? from * std::pow(static_cast<double>(to) / from, t / duration) : from;
        double sample = WaveAt<W>(phase);
        phase += f / AudioClip::kSampleRate;
        out[i] = static_cast<float>(sample) * volume * envelope.At(t, duration);
    }
}

void Synthesizer::Score::RenderNoise(float* out) const {
    // Noise comes from its own generator with a fixed seed, so sounds never touch the game's random stream.
    uint32_t state = seed * 2654435761u + 1u;
    for (size_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / AudioClip::kSampleRate;
        // The multiplication relies on unsigned wrap-around. Only the upper 24 bits become the
        // sample, as the low bits of such a generator repeat quickly; the result lies from -1 up
        // to just below 1.
        state = state * 1664525u + 1013904223u;
        double sample = (static_cast<double>(state >> 8) / static_cast<double>(1u << 24)) * 2.0 - 1.0;
        out[i] = static_cast<float>(sample) * volume * envelope.At(t, duration);
    }
}

void Synthesizer::Score::RenderInto(std::vector<float>& out) const {
    switch (kind) {
        case Kind::Sequence:
            for (const Score& part : parts) {
                part.RenderInto(out);
                // The gap follows the last part too, just as ParseGroup counted it.
                out.resize(out.size() + GapSamples(part.gap), 0.0f);
            }
            return;
        case Kind::Mix: {
            const size_t start = out.size();
            out.resize(start + count, 0.0f);
            // RenderInto only appends, so each part is rendered into a scratch buffer and then
            // added in. Clearing it keeps its memory for the next part.
            std::vector<float> voice;
            for (const Score& part : parts) {
                voice.clear();
                part.RenderInto(voice);
                // No part is longer than count, the longest part's length, so the index stays in
                // range; shorter parts leave silence after them. Sums may pass 1 here.
                for (size_t s = 0; s < voice.size(); ++s) out[start + s] += voice[s];
            }
            return;
        }
        case Kind::Noise: {
            const size_t start = out.size();
            out.resize(start + count);
            RenderNoise(out.data() + start);
            return;
        }
        case Kind::Tone:
        case Kind::Sweep: {
            const size_t start = out.size();
            out.resize(start + count);
            float* at = out.data() + start;
            // The wave is chosen once per voice, not per sample.
            switch (wave) {
                case Wave::Sine:
                    RenderTone<Wave::Sine>(at);
                    break;
                case Wave::Square:
                    RenderTone<Wave::Square>(at);
                    break;
                case Wave::Triangle:
                    RenderTone<Wave::Triangle>(at);
                    break;
                case Wave::Saw:
                    RenderTone<Wave::Saw>(at);
                    break;
            }
            return;
        }
    }
}

namespace {
// Declared ahead because ParseGroup and ParseVoice call each other for nested groups.
bool ParseVoice(const json& voice, Synthesizer::Score& out, ContentErrors& errors, const std::string& where);

// Fills a Sequence or Mix node from its list. An empty list is refused, so a parsed group has at
// least one part.
bool ParseGroup(const json& list, Kind kind, Synthesizer::Score& out, ContentErrors& errors,
                const std::string& where) {
    const char* key = kind == Kind::Sequence ? "sequence" : "mix";
    if (!list.is_array() || list.empty())
        return errors.Add(where + "/" + key, "expected a list of sounds"), false;
    out.kind = kind;
    bool ok = true;
    out.parts.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        Synthesizer::Score& part = out.parts[i];
        // ParseVoice stands before "&& ok" so that later parts are still checked after a failure,
        // and one pass reports faults from all parts. Places read like "/sequence/2".
        ok = ParseVoice(list[i], part, errors, where + "/" + key + "/" + std::to_string(i)) && ok;
        if (kind == Kind::Sequence) {
            // An entry that is no object has already been reported by ParseVoice, so it simply
            // gets no gap.
            part.gap = list[i].is_object() ? Number(list[i], "gap", 0) : 0;
            out.count += part.count + GapSamples(part.gap);
        } else {
            out.count = std::max(out.count, part.count);
        }
    }
    return ok;
}

// Fills one node, stopping at the first fault of a single voice. "sequence" is looked for before
// "mix", and either one takes precedence over "kind".
bool ParseVoice(const json& voice, Synthesizer::Score& out, ContentErrors& errors, const std::string& where) {
    if (!voice.is_object()) {
        errors.Add(where, "a sound description must be an object");
        return false;
    }
    if (auto seq = voice.find("sequence"); seq != voice.end())
        return ParseGroup(*seq, Kind::Sequence, out, errors, where);
    if (auto mix = voice.find("mix"); mix != voice.end())
        return ParseGroup(*mix, Kind::Mix, out, errors, where);

    const std::optional<std::string> kindText = Text(voice, "kind", std::string());
    if (!kindText) return errors.Add(where + "/kind", "expected a text (tone, noise, sweep)"), false;
    const std::string& kind = *kindText;
    if (kind == "tone")
        out.kind = Kind::Tone;
    else if (kind == "noise")
        out.kind = Kind::Noise;
    else if (kind == "sweep")
        out.kind = Kind::Sweep;
    else
        return errors.Add(where + "/kind", "unknown sound kind '" + kind + "' (tone, noise, sweep)"), false;
    // A missing duration falls back to 0 and is therefore refused below.
    out.duration = Number(voice, "duration", 0);
    if (out.duration <= 0 || out.duration > kMaxSeconds)
        return errors.Add(where + "/duration", "expected seconds above 0 and at most 300"), false;
    // The wave is checked for noise as well, though RenderNoise does not use it.
    const std::optional<std::string> waveText = Text(voice, "wave", "sine");
    if (!waveText) return errors.Add(where + "/wave", "expected a text (sine, square, triangle, saw)"), false;
    const std::string& wave = *waveText;
    std::optional<Wave> w = WaveNamed(wave);
    if (!w)
        return errors.Add(where + "/wave", "unknown wave '" + wave + "' (sine, square, triangle, saw)"),
               false;
    out.wave = *w;
    // Volume and envelope values outside their range are pulled into it rather than refused.
    out.volume = std::clamp(Number(voice, "volume", 0.8f), 0.0f, 1.0f);
    if (auto e = voice.find("envelope"); e != voice.end()) {
        if (!e->is_object())
            return errors.Add(where + "/envelope", "expected {attack, decay, sustain, release}"), false;
        Envelope& env = out.envelope;
        env.attack = std::max(0.0f, Number(*e, "attack", env.attack));
        env.decay = std::max(0.0f, Number(*e, "decay", env.decay));
        env.sustain = std::clamp(Number(*e, "sustain", env.sustain), 0.0f, 1.0f);
        env.release = std::max(0.0f, Number(*e, "release", env.release));
    }
    out.from = Number(voice, out.kind == Kind::Sweep ? "from" : "frequency", 440);
    // A sweep without "to" stays at its starting pitch.
    out.to = out.kind == Kind::Sweep ? Number(voice, "to", out.from) : out.from;
    if (out.kind != Kind::Noise && (out.from <= 0 || out.to <= 0 || out.from > 20000 || out.to > 20000))
        return errors.Add(where, "frequencies must lie in 0..20000 Hz"), false;
    // The noise seed is a 32-bit whole number, read without passing through a float (which holds whole
    // numbers exactly only up to 2^24, so two seeds could make one sound).
    const std::optional<uint32_t> seed = JsonNumber::Member<uint32_t>(voice, "seed", 1u);
    const auto given = voice.find("seed");
    // Keeps fractions out: 7 and 7.0 count as whole here, 7.5 does not.
    const bool whole = given == voice.end() || !given->is_number_float() ||
                       std::floor(given->get<double>()) == given->get<double>();
    if (!seed || !whole)
        return errors.Add(where + "/seed", "expected a whole number from 0 to 4294967295"), false;
    out.seed = *seed;
    // Part samples are cut off: 0.25 s gives 11025 samples, while 0.00001 s gives none. The 300 s
    // limit keeps the product well within an int.
    out.count = static_cast<size_t>(static_cast<int>(out.duration * AudioClip::kSampleRate));
    return true;
}
}  // namespace

// Works on the raw JSON, before any checking: sequences add up their parts and gaps, mixes take
// the longest part.
float Synthesizer::Duration(const json& d) {
    if (!d.is_object()) return 0;
    if (auto seq = d.find("sequence"); seq != d.end() && seq->is_array()) {
        float total = 0;
        for (const auto& v : *seq) total += Duration(v) + std::max(0.0f, Number(v, "gap", 0));
        return total;
    }
    if (auto mix = d.find("mix"); mix != d.end() && mix->is_array()) {
        float longest = 0;
        for (const auto& v : *mix) longest = std::max(longest, Duration(v));
        return longest;
    }
    return std::max(0.0f, Number(d, "duration", 0));
}

Synthesizer::ScorePtr Synthesizer::Parse(const json& description, ContentErrors& errors,
                                         const std::string& where) {
    // The limit in ParseVoice covers single voices only; this one covers the whole. Two voices of
    // 200 s pass one by one, but as a sequence they make 400 s and are refused before any score is
    // built.
    if (Duration(description) > kMaxSeconds) {
        errors.Add(where, "the sound lasts more than 300 s");
        return nullptr;
    }
    auto score = std::make_shared<Score>();
    if (!ParseVoice(description, *score, errors, where)) return nullptr;
    return score;
}

size_t Synthesizer::SampleCount(const Score& score) {
    return score.count;
}

std::vector<int16_t> Synthesizer::Render(const Score& score) {
    ++renders_;
    std::vector<float> mixed;
    // The count is exact, so appending the parts never has to reallocate this buffer.
    mixed.reserve(score.count);
    score.RenderInto(mixed);
    std::vector<int16_t> pcm(mixed.size());
    // Clamping comes first because a loud mix would not fit 16 bits. Full scale is 32767 both
    // ways, so 0.5 becomes 16384 and -1 becomes -32767.
    for (size_t i = 0; i < mixed.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(mixed[i], -1.0f, 1.0f) * 32767.0f));
    return pcm;
}

std::optional<std::vector<int16_t>> Synthesizer::Render(const json& description, ContentErrors& errors,
                                                        const std::string& where) {
    ScorePtr score = Parse(description, errors, where);
    if (!score) return std::nullopt;
    return Render(*score);
}

}  // namespace engine
