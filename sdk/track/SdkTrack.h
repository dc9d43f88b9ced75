/*
 * Gathers an event through chained Put calls and sends it as JSON on Commit. The Track templates
 * are the short route: Make builds the event, puts the two numbered values and then the
 * dictionary, so a numbered value wins over a dictionary entry with the same key. Arg reduces each
 * value to int32_t or Text, which decides the Put12 overload that is called.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace sdk {

// One analytics event: a channel number, a name and string parameters, sent to the host as one
// "track" request. A parameter key may be put once; putting a null value removes it.
class SdkTrack {
  public:
    static constexpr const char* EbKey1 = "eb_key1";
    static constexpr const char* EbKey2 = "eb_key2";
    static constexpr const char* EVENT_NAME = "eventName";

    using Params = std::vector<std::pair<std::string, std::string>>;
    // A string argument that may be null.
    using Text = std::optional<std::string>;

    SdkTrack(int src, std::string name) : _src(src), _name(std::move(name)) {}

    // An empty key is ignored by every overload.
    SdkTrack& Put(const std::string& key, const std::string& value);
    // Needed for string literals: without it a char pointer would convert to bool in preference to
    // std::string, and the text would be lost.
    SdkTrack& Put(const std::string& key, const char* value);
    SdkTrack& Put(const std::string& key, std::nullptr_t);
    SdkTrack& Put(const std::string& key, const Text& value);
    SdkTrack& Put(const std::string& key, int32_t value);
    SdkTrack& Put(const std::string& key, int64_t value);
    SdkTrack& Put(const std::string& key, bool value);
    SdkTrack& Put(const Params& dictionary);

    // Passing null removes an earlier "eb_key1".
    SdkTrack& Put1(const Text& value) { return Put(EbKey1, value); }
    SdkTrack& Put1(int32_t value) { return Put(EbKey1, value); }
    SdkTrack& Put2(const Text& value) { return Put(EbKey2, value); }
    SdkTrack& Put2(int32_t value) { return Put(EbKey2, value); }
    // "eb_key1" then "eb_key2"; a null string is skipped.
    SdkTrack& Put12(const Text& value1, const Text& value2);
    SdkTrack& Put12(int32_t value1, int32_t value2);
    SdkTrack& Put12(const Text& value1, int32_t value2);
    SdkTrack& Put12(int32_t value1, const Text& value2);

    // Sends the event: Do("track", channel, false, {"eventName": name, parameters...}).
    void Commit() const;
    // The JSON text Commit sends.
    std::string ToJsonText() const;

    template <class V1, class V2>
    static SdkTrack Track512(const std::string& name, const V1& value1, const V2& value2,
                             const Params& dictionary = {}) {
        return Make(512, name, value1, value2, dictionary);
    }
    template <class V1, class V2>
    static SdkTrack Track513(const std::string& name, const V1& value1, const V2& value2,
                             const Params& dictionary = {}) {
        return Make(513, name, value1, value2, dictionary);
    }
    template <class V1, class V2>
    static SdkTrack Track512Commit(const std::string& name, const V1& value1, const V2& value2,
                                   const Params& dictionary = {}) {
        // The event is returned after it was sent. Further Put calls change only this object and
        // reach the host only with another Commit.
        SdkTrack track = Track512(name, value1, value2, dictionary);
        track.Commit();
        return track;
    }
    template <class V1, class V2>
    static SdkTrack Track513Commit(const std::string& name, const V1& value1, const V2& value2,
                                   const Params& dictionary = {}) {
        SdkTrack track = Track513(name, value1, value2, dictionary);
        track.Commit();
        return track;
    }

    // The reference is valid only as long as the event itself.
    const Params& parameters() const { return _dictionary; }

  private:
    // Integers, including bool, become int32_t, so true goes in as the number 1 and wider values
    // must fit 32 bits. Anything else must be convertible to Text. Pass a missing string as
    // std::nullopt, not as a null char pointer, because std::string would be built straight from
    // that pointer.
    template <class V>
    static auto Arg(const V& value) {
        // The branches return different types, which a deduced return type permits only because if
        // constexpr discards the unused one.
        if constexpr (std::is_integral_v<V>)
            return static_cast<int32_t>(value);
        else
            return Text(value);
    }
    template <class V1, class V2>
    static SdkTrack Make(int src, const std::string& name, const V1& value1, const V2& value2,
                         const Params& dictionary) {
        SdkTrack track(src, name);
        track.Put12(Arg(value1), Arg(value2));
        track.Put(dictionary);
        return track;
    }
    void Remove(const std::string& key);

    int _src;
    std::string _name;
    // A vector, not a map, to keep the order of the Put calls. Keys are unique and not empty,
    // which holds because the string Put is the only place that adds.
    Params _dictionary;
};

}  // namespace sdk
