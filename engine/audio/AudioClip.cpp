/*
 * Turns resource paths and JSON descriptions into shared clips and keeps one result per path,
 * failures included. Load and the field reader both go through Entry, which on a miss has Make
 * find a description or a WAV file and swaps a failure for a silent clip, stored beside its
 * errors. They differ in reporting: Load logs only when it adds the entry, the field reader
 * reports on each read. A clip made from a score holds no samples until data() is called.
 */
#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/audio/Synthesizer.h"
#include "engine/audio/WavReader.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Content.h"
#include "engine/core/ContentCaches.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr float kPlaceholderSeconds = 0.5f;

struct CacheEntry {
    AudioClipPtr clip;
    std::vector<ContentErrors::Entry> errors;  // what went wrong making it (kept for later readers)
};

// The transparent comparator lets callers look up a string_view without building a string. The
// first call also registers the clearing with ContentCaches, once.
std::map<std::string, CacheEntry, std::less<>>& Cache() {
    static std::map<std::string, CacheEntry, std::less<>> cache;
    static const bool owned = (ContentCaches::Own([] { Cache().clear(); }), true);
    (void)owned;
    return cache;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

AudioClipPtr FromWavFile(const std::string& name, const std::string& file, ContentErrors& errors,
                         const std::string& where) {
    auto bytes = Content::ReadFile(file);
    if (!bytes) {
        errors.Add(where, "no sound file '" + file + "'");
        return nullptr;
    }
    std::string error;
    auto samples = WavReader::Decode(*bytes, error);
    if (!samples) {
        errors.Add(where, "cannot read '" + file + "': " + error);
        return nullptr;
    }
    return std::make_shared<AudioClip>(name, std::move(*samples));
}

// Makes the clip of a resource path, adding what went wrong to `errors`; nullptr on failure.
AudioClipPtr Make(const std::string& path, ContentErrors& errors) {
    const std::string root = Content::ResourcesRoot() + "/";
    const std::string name = std::filesystem::path(path).stem().string();
    if (path.ends_with(".wav")) return FromWavFile(name, root + path, errors, path);
    // The description wins when both files exist: for "sounds/click", click.wav is looked for only
    // when there is no click.json. A broken click.json fails the clip without trying the WAV.
    if (Exists(root + path + ".json")) {
        ContentErrors readErrors;
        readErrors.SetQuiet(true);
        auto doc = Content::ReadJson(root + path + ".json", readErrors);
        for (const auto& e : readErrors.entries()) errors.Add(e.where, e.message);
        if (!doc) return nullptr;
        return AudioClip::FromDescription(name, *doc, errors, path + ".json");
    }
    if (Exists(root + path + ".wav")) return FromWavFile(name, root + path + ".wav", errors, path + ".wav");
    errors.Add(path, "no sound (looked for " + path + ".json and " + path + ".wav)");
    return nullptr;
}

// The reference stays valid while other paths are added, since map nodes do not move, but not past
// a cache clear. A failed path is cached like a good one, so it is not tried again until then.
const CacheEntry& Entry(std::string_view path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    ContentErrors errors;
    errors.SetQuiet(true);
    CacheEntry entry;
    entry.clip = Make(std::string(path), errors);
    entry.errors = errors.entries();
    if (!entry.clip)
        entry.clip =
            AudioClip::Silent(std::filesystem::path(std::string(path)).stem().string(), kPlaceholderSeconds);
    return cache.emplace(std::string(path), std::move(entry)).first->second;
}
}  // namespace

// The size is read before the vector is moved from because count_ is declared ahead of samples_:
// members initialise in declaration order, not in the order written here.
AudioClip::AudioClip(std::string name, std::vector<int16_t> samples)
    : name_(std::move(name)), count_(samples.size()), samples_(std::move(samples)) {}

AudioClip::AudioClip(std::string name, Synthesizer::ScorePtr score)
    : name_(std::move(name)), count_(Synthesizer::SampleCount(*score)), score_(std::move(score)) {}

// Concurrent readers wait in call_once for the one rendering, so the reference they get is to
// finished samples.
const std::vector<int16_t>& AudioClip::data() const {
    if (score_)
        std::call_once(rendered_, [this] {
            samples_ = Synthesizer::Render(*score_);
            ready_ = true;
        });
    return samples_;
}

bool AudioClip::rendered() const {
    return !score_ || ready_;
}

// A negative length gives an empty clip; 0.5 s gives 22050 zero samples.
AudioClipPtr AudioClip::Silent(std::string name, float seconds) {
    auto clip = std::make_shared<AudioClip>(
        std::move(name), std::vector<int16_t>(static_cast<size_t>(std::max(0.0f, seconds) * kSampleRate), 0));
    clip->placeholder_ = true;
    return clip;
}

AudioClipPtr AudioClip::Load(std::string_view path, std::string_view requester) {
    // Asked before Entry, which inserts the path. If a content field read the path earlier, its
    // errors were reported there and nothing is logged here.
    bool first = Cache().find(path) == Cache().end();
    const CacheEntry& entry = Entry(path);
    // One line per broken sound, when it is first asked for.
    if (first && !entry.errors.empty()) {
        std::string line = "audio: " + entry.errors.front().where + ": " + entry.errors.front().message;
        if (!requester.empty()) line += " (for " + std::string(requester) + ")";
        Log::Error(line + "; a silent clip plays instead");
    }
    return entry.clip;
}

AudioClipPtr AudioClip::FromDescription(const std::string& name, const nlohmann::json& description,
                                        ContentErrors& errors, const std::string& where) {
    // A "file" key decides alone: other keys are not looked at, and its path starts at the
    // resource root, not at the description's folder.
    if (description.is_object())
        if (auto file = description.find("file"); file != description.end()) {
            if (!file->is_string()) {
                errors.Add(where + "/file", "expected a file path");
                return nullptr;
            }
            return FromWavFile(name, Content::ResourcesRoot() + "/" + file->get<std::string>(), errors,
                               where + "/file");
        }
    Synthesizer::ScorePtr score = Synthesizer::Parse(description, errors, where);
    if (!score) return nullptr;
    return std::make_shared<AudioClip>(name, std::move(score));
}

void AudioClip::ClearCache() {
    Cache().clear();
}

void AudioClip::Validate(const std::string& file, const nlohmann::json& document, ContentErrors& errors) {
    std::string where = "sounds/" + std::filesystem::path(file).filename().string();
    // The clip is thrown away: building it collects the errors, and a score is not rendered for
    // that.
    FromDescription(std::filesystem::path(file).stem().string(), document, errors, where);
}

bool FieldCodec<AudioClipPtr>::Read(const nlohmann::json& j, AudioClipPtr& out, FieldContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    if (!j.is_string()) return ctx.Error("expected a sound path such as \"sounds/click\""), false;
    const CacheEntry& entry = Entry(j.get<std::string>());
    // Set even when the read fails, so the field then holds the placeholder.
    out = entry.clip;
    for (const auto& e : entry.errors)
        ctx.Error(e.where + ": " + e.message + "; a silent clip plays instead");
    return entry.errors.empty();
}

}  // namespace engine
