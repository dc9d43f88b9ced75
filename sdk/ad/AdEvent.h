#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sdk::ad {

// Where an advert is requested from: string pairs sent with the request. Each key may be put once; a
// second put of a key is refused, logged, and marks the event as faulty so that the show it is used
// for answers false instead of going ahead.
class AdEvent {
  public:
    static constexpr const char* ExtKey1 = "ext_key1";
    static constexpr const char* ExtKey2 = "ext_key2";
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    AdEvent& Put(const std::string& key, const std::string& value);
    AdEvent& Put(const std::string& key, const char* value);
    AdEvent& Put(const std::string& key, int32_t value);
    AdEvent& Put(const std::string& key, int64_t value);
    AdEvent& Put(const std::string& key, bool value);
    AdEvent& Put1(const std::string& value) { return Put(ExtKey1, value); }
    AdEvent& Put1(int32_t value) { return Put(ExtKey1, value); }
    AdEvent& Put2(const std::string& value) { return Put(ExtKey2, value); }
    AdEvent& Put2(int32_t value) { return Put(ExtKey2, value); }
    // Both keys in order; a null string is skipped.
    AdEvent& Put12(const std::optional<std::string>& value1, const std::optional<std::string>& value2);
    AdEvent& Put12(int32_t value1, int32_t value2);
    AdEvent& Put(const Pairs& dictionary);

    nlohmann::ordered_json ToJson() const;
    std::string ToString() const { return ToJson().dump(); }

    // True once a key was put twice.
    bool HasDuplicateKey() const { return duplicateKey_.has_value(); }
    const std::optional<std::string>& duplicateKey() const { return duplicateKey_; }
    const Pairs& pairs() const { return _dictionary; }

  private:
    Pairs _dictionary;
    std::optional<std::string> duplicateKey_;
};

}  // namespace sdk::ad
