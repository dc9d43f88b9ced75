#pragma once
#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ContentError.h"

namespace engine {

// The texts a player reads, in the current language. String tables are content: "lang/languages.json"
// lists the language codes (the first is the fallback), "lang/<code>.json" maps each key to its text.
// The current language is kept in the preference store under its own key, so it survives a restart; on
// the first start it is taken from LC_ALL or LANG when that language is listed, else the fallback.
// A language's table is read when one of its texts is first asked for. A text longer than
// TextLimit::kMaxBytes is cut to it when its table loads, with one logged line.
class Localization {
  public:
    using Table = std::map<std::string, std::string, std::less<>>;

    static constexpr const char* kPreferenceKey = "localization.language";
    static constexpr const char* kLanguagesResource = "lang/languages";

    // The listed language codes, in order.
    static const std::vector<std::string>& Languages();
    static const std::string& CurrentLanguage();
    static const std::string& FallbackLanguage();
    // Makes a listed language current (stored at once) and raises the revision; an unlisted code is
    // refused with a logged line and nothing changes.
    static bool SetLanguage(std::string_view code);
    static bool IsListed(std::string_view code);
    // The text of `key` in the current language; the fallback language's text when the current table lacks
    // it; the key itself when no table has it (each missing key logged once).
    static std::string Get(std::string_view key);
    // Whether the current or the fallback table has the key (nothing is logged).
    static bool Has(std::string_view key);
    // Get(key) with "{0}", "{1}", ... replaced by the arguments.
    static std::string Format(std::string_view key, const std::vector<std::string>& args);
    // Raised on every language change, so texts on screen can refresh at once.
    static uint64_t Revision();

    // The language code of a locale setting ("tr_TR.UTF-8" -> "tr", "C" -> "c"); empty when unset.
    static std::string CodeOfLocale(std::string_view locale);
    // The listed language LC_ALL or else LANG names, or the fallback.
    static std::string LanguageFromEnvironment();

    // Forgets the loaded tables and the current language (tests, content root changes).
    static void Reset();

    // Content check of one file under "lang/": tables must hold exactly the fallback table's keys, as
    // strings no longer than TextLimit::kMaxBytes; the language list must name a table for each code.
    static void Validate(const std::string& file, const nlohmann::json& document, ContentErrors& errors);
    // One line about the tables under the content root: key count and languages, or what is missing.
    static std::string Summary();

  private:
    struct State;
    static State& state();
    static void EnsureLoaded();
    // The table of a listed language, read on first use; nullptr for an unlisted code.
    static const Table* TableOf(const std::string& code);
};

}  // namespace engine
