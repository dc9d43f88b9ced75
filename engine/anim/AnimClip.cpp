/*
 * Turns one JSON object into an AnimClip. Once the value is known to be an object, a bad field
 * only adds an error under its own path and clears a local flag, so a single load can report
 * several mistakes; the clip is handed out only if the flag survived. One table of kind names
 * serves the lookups in both directions.
 */
#include "engine/anim/AnimClip.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/JsonNumber.h"

namespace engine {

namespace {
const std::map<std::string, AnimClipKind>& Kinds() {
    static const std::map<std::string, AnimClipKind> kinds = {{"scalePulse", AnimClipKind::ScalePulse},
                                                              {"flash", AnimClipKind::Flash},
                                                              {"rotate", AnimClipKind::Rotate},
                                                              {"slide", AnimClipKind::Slide},
                                                              {"show", AnimClipKind::Show},
                                                              {"hide", AnimClipKind::Hide}};
    return kinds;
}

// A missing key counts as success and leaves `out` alone, so the default from the AnimClip
// declaration stands. False means the key was there but did not fit a float.
bool ReadNumber(const nlohmann::json& j, const char* key, float& out, const std::string& where,
                ContentErrors& errors) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    const std::optional<float> number = JsonNumber::Read<float>(*it);
    if (!number) {
        errors.Add(where + "/" + key, it->is_number() ? JsonNumber::Refusal(*it) : "expected a number");
        return false;
    }
    out = *number;
    return true;
}
}  // namespace

std::optional<AnimClipKind> AnimClip::KindFromName(const std::string& name) {
    auto it = Kinds().find(name);
    if (it == Kinds().end()) return std::nullopt;
    return it->second;
}

const char* AnimClip::KindName(AnimClipKind kind) {
    // The table is keyed by name, so the reverse lookup scans it. The returned pointer stays valid
    // because the map is static and constant.
    for (const auto& [name, k] : Kinds())
        if (k == kind) return name.c_str();
    return "?";
}

std::optional<AnimClip> AnimClip::FromJson(const nlohmann::json& j, const std::string& where,
                                           ContentErrors& errors) {
    if (!j.is_object()) {
        errors.Add(where, "a clip must be an object");
        return std::nullopt;
    }
    AnimClip clip;
    bool ok = true;
    auto readString = [&](const char* key, std::string& out) {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (it->is_string())
            out = it->get<std::string>();
        else {
            errors.Add(where + "/" + key, "expected a string");
            ok = false;
        }
    };
    readString("name", clip.name);
    readString("trigger", clip.trigger);
    readString("bool", clip.boolName);
    readString("target", clip.target);
    std::string kind;
    readString("kind", kind);
    // `kind` is the one field without a usable default: when it is absent the empty string matches
    // no name and is reported here.
    if (auto k = KindFromName(kind))
        clip.kind = *k;
    else {
        errors.Add(where + "/kind",
                   "unknown clip kind '" + kind + "' (scalePulse, flash, rotate, slide, show or hide)");
        ok = false;
    }
    // The two sides are equal when both names are empty or both are filled, and either case is
    // refused.
    if (clip.trigger.empty() == clip.boolName.empty()) {
        errors.Add(where, "a clip is bound to exactly one \"trigger\" or \"bool\"");
        ok = false;
    }
    // The call stands left of `&&`, so each number is read and reported even after an earlier
    // failure.
    ok = ReadNumber(j, "duration", clip.duration, where, errors) && ok;
    ok = ReadNumber(j, "delay", clip.delay, where, errors) && ok;
    ok = ReadNumber(j, "amount", clip.amount, where, errors) && ok;
    if (auto it = j.find("offset"); it != j.end()) {
        // The size is checked before any element is indexed. Two numbers leave z at 0.
        if (it->is_array() && (it->size() == 2 || it->size() == 3) && JsonNumber::Fits<float>((*it)[0]) &&
            JsonNumber::Fits<float>((*it)[1]) && (it->size() == 2 || JsonNumber::Fits<float>((*it)[2])))
            clip.offset = {(*it)[0].get<float>(), (*it)[1].get<float>(),
                           it->size() == 3 ? (*it)[2].get<float>() : 0.0f};
        else {
            errors.Add(where + "/offset", "expected [x, y] or [x, y, z]");
            ok = false;
        }
    }
    if (auto it = j.find("color"); it != j.end()) {
        std::optional<Color> c;
        if (it->is_string()) c = Color::FromHex(it->get<std::string>());
        if (c)
            clip.color = *c;
        else {
            errors.Add(where + "/color", "expected \"#RRGGBB\"");
            ok = false;
        }
    }
    if (auto it = j.find("loop"); it != j.end()) clip.loop = it->is_boolean() && it->get<bool>();
    if (auto it = j.find("returns"); it != j.end()) clip.returns = it->is_boolean() && it->get<bool>();
    // Zero is allowed: Animator::Update ends such a clip in the first step after its delay.
    if (clip.duration < 0 || clip.delay < 0) {
        errors.Add(where, "duration and delay must not be negative");
        ok = false;
    }
    // The name keys Animator's play counts and missing-target reports, so an unnamed clip takes
    // its binding's: trigger "fire" gives name "fire".
    if (clip.name.empty()) clip.name = clip.trigger.empty() ? clip.boolName : clip.trigger;
    if (!ok) return std::nullopt;
    return clip;
}

}  // namespace engine
