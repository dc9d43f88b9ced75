#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The key-value preference store of int, float and string values, on SQLite in WAL mode in the data
// folder. Every Set is written through at once, so a killed process keeps what it set; Save makes it
// durable. A read with the wrong type, or of a value no write stores (text or a non-finite number under
// "float"), answers the default and logs one line; a non-finite float is never stored.
class Preferences {
  public:
    // Opens (or creates) the store at `file`; the default store is "prefs.sqlite" in the data folder.
    static void Open(const std::string& file);
    static void Close();
    static bool IsOpen();

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);
    // The stored value as text whatever its type (an int in decimal, a float in its %.7g form), or
    // nothing when the key is not set; for scripts and tools that check a value without knowing its type.
    static std::optional<std::string> ValueText(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();
};

}  // namespace engine
