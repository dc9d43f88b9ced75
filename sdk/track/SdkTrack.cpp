/*
 * The typed Put overloads turn their value into text and end in the string overload, the one place
 * that inserts, while null values end in Remove. ToJsonText writes the name and then the
 * parameters in the order they were put. Commit sends that text and leaves the event unchanged, so
 * it can be sent again.
 */
#include "sdk/track/SdkTrack.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "sdk/bridge/Mgr.h"
#include "sdk/bridge/TextForm.h"
#include "sdk/facade/SdkConst.h"

namespace sdk {

SdkTrack& SdkTrack::Put(const std::string& key, const std::string& value) {
    if (key.empty()) return *this;
    auto existing =
        std::find_if(_dictionary.begin(), _dictionary.end(), [&](const auto& p) { return p.first == key; });
    if (existing != _dictionary.end()) {
        // A caller error; the first value stays and the event can still be sent.
        engine::Log::Error("SdkTrack " + _name + ": the parameter \"" + key +
                           "\" was put twice; kept the first value");
        return *this;
    }
    _dictionary.emplace_back(key, value);
    return *this;
}

SdkTrack& SdkTrack::Put(const std::string& key, const char* value) {
    // The explicit std::string selects the inserting overload; passing the pointer on would call
    // this one again.
    return value ? Put(key, std::string(value)) : Put(key, nullptr);
}

SdkTrack& SdkTrack::Put(const std::string& key, std::nullptr_t) {
    // After a removal the key is free, so putting null first is the way to replace a value.
    if (!key.empty()) Remove(key);
    return *this;
}

SdkTrack& SdkTrack::Put(const std::string& key, const Text& value) {
    return value ? Put(key, *value) : Put(key, nullptr);
}

SdkTrack& SdkTrack::Put(const std::string& key, int32_t value) {
    return Put(key, bridge::TextForm::Of(value));
}
SdkTrack& SdkTrack::Put(const std::string& key, int64_t value) {
    return Put(key, bridge::TextForm::Of(value));
}
SdkTrack& SdkTrack::Put(const std::string& key, bool value) {
    return Put(key, bridge::TextForm::Of(value));
}

SdkTrack& SdkTrack::Put(const Params& dictionary) {
    for (const auto& [key, value] : dictionary) Put(key, value);
    return *this;
}

SdkTrack& SdkTrack::Put12(const Text& value1, const Text& value2) {
    // A null leaves an earlier value in place here, whereas Put1 and Put2 would remove it.
    if (value1) Put(EbKey1, *value1);
    if (value2) Put(EbKey2, *value2);
    return *this;
}
SdkTrack& SdkTrack::Put12(int32_t value1, int32_t value2) {
    return Put12(Text(bridge::TextForm::Of(value1)), Text(bridge::TextForm::Of(value2)));
}
SdkTrack& SdkTrack::Put12(const Text& value1, int32_t value2) {
    return Put12(value1, Text(bridge::TextForm::Of(value2)));
}
SdkTrack& SdkTrack::Put12(int32_t value1, const Text& value2) {
    return Put12(Text(bridge::TextForm::Of(value1)), value2);
}

void SdkTrack::Remove(const std::string& key) {
    _dictionary.erase(
        std::remove_if(_dictionary.begin(), _dictionary.end(), [&](const auto& p) { return p.first == key; }),
        _dictionary.end());
}

std::string SdkTrack::ToJsonText() const {
    // The ordered form keeps insertion order; plain nlohmann::json would sort the keys.
    nlohmann::ordered_json event;
    event[EVENT_NAME] = _name;
    for (const auto& [key, value] : _dictionary) event[key] = value;
    // dump throws on strings that are not valid UTF-8, so names and values must be UTF-8.
    return event.dump();
}

void SdkTrack::Commit() const {
    bridge::Mgr::Do(SdkConst::TRACK, _src, false, ToJsonText());
}

}  // namespace sdk
