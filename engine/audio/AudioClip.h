#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Synthesizer.h"
#include "engine/core/ContentError.h"

namespace engine {

class AudioClip;
class FieldContext;
// How content fields are read (engine/core/ComponentRegistry.h); declared here so the clip's reader below
// does not take the whole registry, and JSON, into every unit that plays a sound.
template <class T, class>
struct FieldCodec;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// A sound as mono 16-bit PCM at 44100 Hz, made once from content and shared: a synthesis
// description (content/resources/sounds/NAME.json) or a WAV file. See Synthesizer for the
// description format; {"file": "sounds/click.wav"} names a WAV file under the resource root.
// A synthesised clip knows its length from its description and renders its samples only when they
// are first read (by a sound device; never with the null back-end), once, from any thread.
class AudioClip {
  public:
    static constexpr int kSampleRate = 44100;

    AudioClip(std::string name, std::vector<int16_t> samples);
    AudioClip(std::string name, Synthesizer::ScorePtr score);

    const std::string& name() const { return name_; }
    // Seconds.
    float length() const { return static_cast<float>(count_) / kSampleRate; }
    int samples() const { return static_cast<int>(count_); }
    int frequency() const { return kSampleRate; }
    int channels() const { return 1; }
    const std::vector<int16_t>& data() const;
    // Renders the samples now if they are not yet (a worker thread may do it ahead of the first play).
    void Prepare() const { data(); }
    bool rendered() const;
    // A clip that could not be made: silent, with the length it was meant to have (or 0.5 s).
    bool placeholder() const { return placeholder_; }

    // The clip at a resource path ("sounds/demo_click"), made on first use and cached. A missing or
    // broken file logs one error naming the file and `requester` and answers a silent placeholder.
    static AudioClipPtr Load(std::string_view path, std::string_view requester = "");
    // Builds a clip from a description, without caching (tests, tools).
    static AudioClipPtr FromDescription(const std::string& name, const nlohmann::json& description,
                                        ContentErrors& errors, const std::string& where);
    static AudioClipPtr Silent(std::string name, float seconds);
    static void ClearCache();
    // Checks a sound description file (the --check-content validator for "sounds/").
    static void Validate(const std::string& file, const nlohmann::json& document, ContentErrors& errors);

  private:
    std::string name_;
    size_t count_ = 0;
    Synthesizer::ScorePtr score_;  // what is still to be rendered; empty once samples_ holds the sound
    mutable std::once_flag rendered_;
    mutable std::vector<int16_t> samples_;
    mutable std::atomic<bool> ready_{false};
    bool placeholder_ = false;
};

// Content fields of clip type name a resource path ("sounds/demo_click"); a missing clip is an
// error of the content and leaves a silent placeholder in the field.
template <>
struct FieldCodec<AudioClipPtr, void> {
    static bool Read(const nlohmann::json& j, AudioClipPtr& out, FieldContext& ctx);
};

}  // namespace engine
