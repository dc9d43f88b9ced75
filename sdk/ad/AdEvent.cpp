/*
 * Gathers the key and value pairs of an advert request and turns them into JSON. The typed
 * overloads convert to text and end in the string version of Put, which alone checks keys and
 * appends, so its rules hold for them all.
 */
#include "sdk/ad/AdEvent.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "sdk/bridge/TextForm.h"

namespace sdk::ad {

AdEvent& AdEvent::Put(const std::string& key, const std::string& value) {
    // An empty key is dropped without marking the event as faulty.
    if (key.empty()) return *this;
    bool present =
        std::any_of(_dictionary.begin(), _dictionary.end(), [&](const auto& p) { return p.first == key; });
    if (present) {
        engine::Log::Error("AdEvent: the key \"" + key +
                           "\" is already present; an event cannot carry it twice");
        // Only the first repeated key is remembered; the value stored earlier stays in place.
        if (!duplicateKey_) duplicateKey_ = key;
        return *this;
    }
    _dictionary.emplace_back(key, value);
    return *this;
}

AdEvent& AdEvent::Put(const std::string& key, const char* value) {
    // A null pointer becomes empty text and still takes up the key.
    return Put(key, std::string(value ? value : ""));
}
AdEvent& AdEvent::Put(const std::string& key, int32_t value) {
    return Put(key, bridge::TextForm::Of(value));
}
AdEvent& AdEvent::Put(const std::string& key, int64_t value) {
    return Put(key, bridge::TextForm::Of(value));
}
AdEvent& AdEvent::Put(const std::string& key, bool value) {
    return Put(key, bridge::TextForm::Of(value));
}

AdEvent& AdEvent::Put12(const std::optional<std::string>& value1, const std::optional<std::string>& value2) {
    if (value1) Put(ExtKey1, *value1);
    if (value2) Put(ExtKey2, *value2);
    return *this;
}

AdEvent& AdEvent::Put12(int32_t value1, int32_t value2) {
    Put1(value1);
    return Put2(value2);
}

AdEvent& AdEvent::Put(const Pairs& dictionary) {
    for (const auto& [key, value] : dictionary) Put(key, value);
    return *this;
}

nlohmann::ordered_json AdEvent::ToJson() const {
    // The ordered JSON type keeps the members in the order they were put.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : _dictionary) object[key] = value;
    return object;
}

}  // namespace sdk::ad
