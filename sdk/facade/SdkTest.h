#pragma once
#include <atomic>
#include <cctype>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/core/JsonNumber.h"

namespace sdk {

// The test configuration the bridge answers, and the log and test-mode switches it turns on.
class SdkTest {
  public:
    // The configuration text read by Init; nothing before.
    static inline std::optional<std::string> _testConfig;
    // The SDK layer's log switch (read from host threads too, hence atomic).
    static inline std::atomic<bool> NeedLog{false};
    static inline std::atomic<bool> TestMode{false};

    // Reads the test configuration from the bridge and turns the switches on that it asks for.
    static void Init();
    static bool IsNeedLog() { return NeedLog.load(); }
    static void SetUnityLog(bool isLog);
    static void SetTestMode(bool isTestMode);

    // The value under testKey in the test configuration: defaultVal without a configuration or key, or
    // when the text does not parse or the value does not convert; the type's zero value when the key is
    // missing.
    template <class T>
    static T GetTest(const std::string& testKey, T defaultVal);

  private:
    template <class T>
    static bool Convert(const nlohmann::json& value, T& out);
};

template <class T>
bool SdkTest::Convert(const nlohmann::json& value, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (value.is_boolean()) return out = value.get<bool>(), true;
        if (value.is_number_integer()) return out = value.get<int64_t>() != 0, true;
        if (value.is_string()) {
            std::string s = value.get<std::string>();
            for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (s == "true" || s == "false") return out = s == "true", true;
        }
        return false;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (value.is_string()) return out = value.get<std::string>(), true;
        if (value.is_null()) return out = std::string(), true;
        return out = value.dump(), true;
    } else {
        if (value.is_boolean()) return out = value.get<T>(), true;
        // A number the setting's type does not hold is no value of it (not a wrapped one).
        const std::optional<T> number = engine::JsonNumber::Read<T>(value);
        if (number) out = *number;
        return number.has_value();
    }
}

template <class T>
T SdkTest::GetTest(const std::string& testKey, T defaultVal) {
    if (!_testConfig || _testConfig->empty() || testKey.empty()) return defaultVal;
    nlohmann::json config = nlohmann::json::parse(*_testConfig, nullptr, false);
    if (!config.is_object()) return defaultVal;
    auto it = config.find(testKey);
    if (it == config.end()) return T{};
    T out{};
    return Convert(*it, out) ? out : defaultVal;
}

}  // namespace sdk
