#include "engine/audio/Synthesizer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

using nlohmann::json;

namespace {
constexpr double kPi = 3.14159265358979323846;
// Longest sound a description may make (a music loop), in seconds.
constexpr float kMaxSeconds = 300;

float Number(const json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

double Wave(const std::string& wave, double phase) {
    double p = phase - std::floor(phase);
    if (wave == "square") return p < 0.5 ? 1.0 : -1.0;
    if (wave == "triangle") return 1.0 - 4.0 * std::fabs(p - 0.5);
    if (wave == "saw") return 2.0 * p - 1.0;
    return std::sin(2 * kPi * p);
}

struct Envelope {
    float attack = 0.005f, decay = 0, sustain = 1, release = 0.02f;

    float At(float t, float duration) const {
        float level;
        if (t < attack) level = attack > 0 ? t / attack : 1;
        else if (t < attack + decay) level = 1 - (1 - sustain) * (t - attack) / decay;
        else level = sustain;
        float left = duration - t;
        if (release > 0 && left < release) level *= std::max(0.0f, left / release);
        return level;
    }
};

bool IsVoiceKind(const std::string& kind) { return kind == "tone" || kind == "noise" || kind == "sweep"; }
}  // namespace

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

bool Synthesizer::RenderVoice(const json& voice, std::vector<float>& out, ContentErrors& errors, const std::string& where) {
    if (!voice.is_object()) {
        errors.Add(where, "a sound description must be an object");
        return false;
    }
    if (auto seq = voice.find("sequence"); seq != voice.end()) {
        if (!seq->is_array() || seq->empty()) return errors.Add(where + "/sequence", "expected a list of sounds"), false;
        bool ok = true;
        for (size_t i = 0; i < seq->size(); ++i) {
            std::vector<float> part;
            ok = RenderVoice((*seq)[i], part, errors, where + "/sequence/" + std::to_string(i)) && ok;
            out.insert(out.end(), part.begin(), part.end());
            float gap = Number((*seq)[i], "gap", 0);
            out.resize(out.size() + static_cast<size_t>(std::max(0.0f, gap) * AudioClip::kSampleRate), 0.0f);
        }
        return ok;
    }
    if (auto mix = voice.find("mix"); mix != voice.end()) {
        if (!mix->is_array() || mix->empty()) return errors.Add(where + "/mix", "expected a list of sounds"), false;
        bool ok = true;
        for (size_t i = 0; i < mix->size(); ++i) {
            std::vector<float> part;
            ok = RenderVoice((*mix)[i], part, errors, where + "/mix/" + std::to_string(i)) && ok;
            if (part.size() > out.size()) out.resize(part.size(), 0.0f);
            for (size_t s = 0; s < part.size(); ++s) out[s] += part[s];
        }
        return ok;
    }

    std::string kind = voice.value("kind", std::string());
    if (!IsVoiceKind(kind)) return errors.Add(where + "/kind", "unknown sound kind '" + kind + "' (tone, noise, sweep)"), false;
    float duration = Number(voice, "duration", 0);
    if (duration <= 0 || duration > kMaxSeconds)
        return errors.Add(where + "/duration", "expected seconds above 0 and at most 300"), false;
    std::string wave = voice.value("wave", std::string("sine"));
    if (wave != "sine" && wave != "square" && wave != "triangle" && wave != "saw")
        return errors.Add(where + "/wave", "unknown wave '" + wave + "' (sine, square, triangle, saw)"), false;
    float volume = std::clamp(Number(voice, "volume", 0.8f), 0.0f, 1.0f);
    Envelope env;
    if (auto e = voice.find("envelope"); e != voice.end()) {
        if (!e->is_object()) return errors.Add(where + "/envelope", "expected {attack, decay, sustain, release}"), false;
        env.attack = std::max(0.0f, Number(*e, "attack", env.attack));
        env.decay = std::max(0.0f, Number(*e, "decay", env.decay));
        env.sustain = std::clamp(Number(*e, "sustain", env.sustain), 0.0f, 1.0f);
        env.release = std::max(0.0f, Number(*e, "release", env.release));
    }
    float from = Number(voice, kind == "sweep" ? "from" : "frequency", 440);
    float to = kind == "sweep" ? Number(voice, "to", from) : from;
    if (kind != "noise" && (from <= 0 || to <= 0 || from > 20000 || to > 20000))
        return errors.Add(where, "frequencies must lie in 0..20000 Hz"), false;

    const int count = static_cast<int>(duration * AudioClip::kSampleRate);
    out.resize(count);
    double phase = 0;
    // Noise comes from its own generator with a fixed seed, so sounds never touch the game's random stream.
    uint32_t state = static_cast<uint32_t>(Number(voice, "seed", 1)) * 2654435761u + 1u;
    for (int i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / AudioClip::kSampleRate;
        double sample;
        if (kind == "noise") {
            state = state * 1664525u + 1013904223u;
            sample = (static_cast<double>(state >> 8) / static_cast<double>(1u << 24)) * 2.0 - 1.0;
        } else {
            double f = kind == "sweep" ? from * std::pow(static_cast<double>(to) / from, t / duration) : from;
            sample = Wave(wave, phase);
            phase += f / AudioClip::kSampleRate;
        }
        out[i] = static_cast<float>(sample) * volume * env.At(t, duration);
    }
    return true;
}

std::optional<std::vector<int16_t>> Synthesizer::Render(const json& description, ContentErrors& errors,
                                                        const std::string& where) {
    if (Duration(description) > kMaxSeconds) {
        errors.Add(where, "the sound lasts more than 300 s");
        return std::nullopt;
    }
    std::vector<float> mixed;
    if (!RenderVoice(description, mixed, errors, where)) return std::nullopt;
    std::vector<int16_t> pcm(mixed.size());
    for (size_t i = 0; i < mixed.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(mixed[i], -1.0f, 1.0f) * 32767.0f));
    return pcm;
}

}  // namespace engine
