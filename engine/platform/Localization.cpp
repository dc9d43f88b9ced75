/*
 * Turns text keys into the strings a player reads by searching the current language's table, then
 * the first listed language's, and at last giving back the key itself. One static State holds the
 * list, the tables read so far, the current code and the revision. Lookups go through
 * EnsureLoaded, which reads the list and then settles the language from the preference store or
 * the environment. Validate and Summary read the content files directly and leave that state
 * alone.
 */
#include "engine/platform/Localization.h"

#include <cctype>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Content.h"
#include "engine/core/ContentCaches.h"
#include "engine/core/Log.h"
#include "engine/core/TextLimit.h"
#include "engine/platform/Preferences.h"

namespace engine {

namespace {
const char* kDefaultFallback = "en";

std::optional<nlohmann::json> ReadResource(const std::string& path, ContentErrors& errors) {
    return Content::ReadJson(Content::ResourcesRoot() + "/" + path + ".json", errors);
}

// A missing or malformed file gives an empty table, which TableOf keeps like a good one: the error
// is logged once per load and lookups move on to the fallback. Values that are not strings are
// skipped, so their keys count as missing.
Localization::Table ReadTable(const std::string& code) {
    Localization::Table table;
    ContentErrors errors;
    auto document = ReadResource("lang/" + code, errors);
    if (!document || !document->is_object()) {
        Log::Error("Localization: the table of \"" + code + "\" (lang/" + code +
                   ".json) is missing or not an object");
        return table;
    }
    for (auto& [key, value] : document->items()) {
        if (!value.is_string()) continue;
        std::string text = value.get<std::string>();
        // Cut shortens only the copy; `value` still holds the whole text, so the logged size is
        // the original one.
        if (TextLimit::Cut(text))
            Log::Error("Localization: lang/" + code + ".json: /" + key + ": " +
                       TextLimit::Problem(value.get_ref<const std::string&>().size()));
        table[key] = std::move(text);
    }
    return table;
}

// "lang/tr.json" gives "tr".
std::string LanguageOfFile(const std::string& file) {
    const size_t slash = file.find_last_of('/');
    std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}
}  // namespace

struct Localization::State {
    bool loaded = false;
    std::vector<std::string> languages;
    // The tables read so far: a language's table is read the first time one of its texts is asked for,
    // so a start reads the current language's and the fallback's, not every listed one.
    std::map<std::string, Table, std::less<>> tables;
    std::string current;
    uint64_t revision = 0;
    // Holds "tr:some.key" for a text only the fallback has and the bare key for a text no table
    // has, so each kind is logged once.
    std::set<std::string, std::less<>> reportedMissing;
};

Localization::State& Localization::state() {
    static State s;
    // The string tables are content: a new content root has its own.
    static const bool owned = (ContentCaches::Own(&Localization::Reset), true);
    (void)owned;
    return s;
}

// The revision is carried over and raised, not restarted: a caller that remembers 3 sees 4 and
// refreshes, while a count begun again at 0 could reach 3 once more and go unnoticed. References
// from FallbackLanguage and pointers from TableOf do not outlive this call.
void Localization::Reset() {
    uint64_t revision = state().revision;
    state() = State{};
    state().revision = revision + 1;
}

void Localization::EnsureLoaded() {
    State& s = state();
    if (s.loaded) return;
    // Set before the work is done because IsListed and FallbackLanguage below come back here
    // through Languages; set at the end, it would let them recurse without end.
    s.loaded = true;
    ContentErrors errors;
    auto list = ReadResource(kLanguagesResource, errors);
    if (list && list->is_array())
        for (const auto& code : *list)
            if (code.is_string()) s.languages.push_back(code.get<std::string>());
    // The list must not stay empty: FallbackLanguage, Get and Has take its front without checking.
    if (s.languages.empty()) {
        Log::Error("Localization: lang/languages.json lists no language; texts show in English keys");
        s.languages.push_back(kDefaultFallback);
    }

    const std::string stored = Preferences::GetString(kPreferenceKey);
    // The language found on the first start is stored, so a later change of LANG no longer has an
    // effect while that choice is kept.
    if (stored.empty()) {
        s.current = LanguageFromEnvironment();
        Preferences::SetString(kPreferenceKey, s.current);
    } else if (IsListed(stored)) {
        s.current = stored;
    } else {
        Log::Error("Localization: the stored language \"" + stored + "\" is not listed; " +
                   FallbackLanguage() + " is used");
        s.current = FallbackLanguage();
        Preferences::SetString(kPreferenceKey, s.current);
    }
}

const std::vector<std::string>& Localization::Languages() {
    EnsureLoaded();
    return state().languages;
}

const std::string& Localization::CurrentLanguage() {
    EnsureLoaded();
    return state().current;
}

const std::string& Localization::FallbackLanguage() {
    EnsureLoaded();
    return state().languages.front();
}

bool Localization::IsListed(std::string_view code) {
    for (const auto& listed : Languages())
        if (listed == code) return true;
    return false;
}

bool Localization::SetLanguage(std::string_view code) {
    if (!IsListed(code)) {
        Log::Error("Localization: \"" + std::string(code) +
                   "\" is not a listed language; the language stays " + CurrentLanguage());
        return false;
    }
    // IsListed has already loaded the state, so `current` is settled here. Choosing the language
    // that is already current leaves the revision alone but still writes the preference.
    State& s = state();
    if (s.current != code) {
        s.current = std::string(code);
        s.revision += 1;
    }
    Preferences::SetString(kPreferenceKey, s.current);
    return true;
}

uint64_t Localization::Revision() {
    return state().revision;
}

const Localization::Table* Localization::TableOf(const std::string& code) {
    State& s = state();
    if (auto table = s.tables.find(code); table != s.tables.end()) return &table->second;
    if (!IsListed(code)) return nullptr;
    // A map does not move its entries when others are added, so the pointer stays good while
    // further tables are read.
    return &s.tables.emplace(code, ReadTable(code)).first->second;
}

std::string Localization::Get(std::string_view key) {
    EnsureLoaded();
    State& s = state();
    // Pointers are walked rather than codes, so the check below can tell the fallback's turn by
    // address. When the current language is the fallback, its table is searched twice, and a miss
    // ends in the error, not the warning.
    for (const std::string* code : {&s.current, &s.languages.front()}) {
        const Table* table = TableOf(*code);
        if (!table) continue;
        if (auto text = table->find(key); text != table->end()) {
            if (code != &s.current && s.reportedMissing.insert(s.current + ":" + std::string(key)).second)
                Log::Warning("Localization: \"" + std::string(key) + "\" has no " + s.current +
                             " text; the " + s.languages.front() + " text is shown");
            return text->second;
        }
    }
    if (s.reportedMissing.insert(std::string(key)).second)
        Log::Error("Localization: no table has the text \"" + std::string(key) + "\"");
    return std::string(key);
}

bool Localization::Has(std::string_view key) {
    EnsureLoaded();
    State& s = state();
    for (const std::string* code : {&s.current, &s.languages.front()}) {
        const Table* table = TableOf(*code);
        if (table && table->find(key) != table->end()) return true;
    }
    return false;
}

std::string Localization::Format(std::string_view key, const std::vector<std::string>& args) {
    std::string text = Get(key);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        // The search goes on behind the inserted text, so an argument that contains its own mark
        // is not expanded again and the loop ends. A mark without an argument stays as it is: "{0}
        // of {2}" with two arguments keeps "{2}".
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + args[i].size()))
            text.replace(at, mark.size(), args[i]);
    }
    return text;
}

// The region is dropped and the rest lowered, so "pt-BR" gives "pt"; a listed code that contains a
// hyphen or a capital can't be matched from the environment.
std::string Localization::CodeOfLocale(std::string_view locale) {
    std::string code;
    for (char c : locale) {
        if (c == '_' || c == '.' || c == '@' || c == '-') break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return code;
}

std::string Localization::LanguageFromEnvironment() {
    // LC_ALL overrides LANG, as the C library reads them.
    for (const char* name : {"LC_ALL", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset. The first one with a value decides alone: LC_ALL=C
        // beside LANG=tr_TR gives "c", and if that is not listed the answer is the fallback, not
        // "tr".
        if (!value || !*value) continue;
        const std::string code = CodeOfLocale(value);
        return IsListed(code) ? code : FallbackLanguage();
    }
    return FallbackLanguage();
}

void Localization::Validate(const std::string& file, const nlohmann::json& document, ContentErrors& errors) {
    // Collects what the helper reads report, so a failed read shows up only as the message worded
    // here.
    ContentErrors ignored;
    auto list = ReadResource(kLanguagesResource, ignored);
    const std::string fallback = list && list->is_array() && !list->empty() && list->front().is_string()
                                     ? list->front().get<std::string>()
                                     : kDefaultFallback;
    if (LanguageOfFile(file) == "languages") {
        if (!document.is_array() || document.empty())
            return errors.Add(file, "the language list must be a non-empty array of codes");
        for (const auto& code : document)
            if (!code.is_string() || !ReadResource("lang/" + code.get<std::string>(), ignored))
                errors.Add(file, "language " + code.dump() + " has no table lang/<code>.json");
        return;
    }
    if (!document.is_object()) return errors.Add(file, "a string table must be an object of key: text");
    for (auto& [key, value] : document.items()) {
        if (!value.is_string())
            errors.Add(file, "/" + key + ": the text must be a string");
        else if (const size_t bytes = value.get_ref<const std::string&>().size();
                 bytes > TextLimit::kMaxBytes)
            errors.Add(file, "/" + key + ": " + TextLimit::Problem(bytes));
    }
    // The fallback table is the measure for the others, so it is not compared with itself. The two
    // loops below check both directions: keys this table lacks, then keys only it has.
    if (LanguageOfFile(file) == fallback) return;
    auto reference = ReadResource("lang/" + fallback, ignored);
    if (!reference || !reference->is_object())
        return errors.Add(file, "the " + fallback + " table is unreadable");
    for (auto& [key, value] : reference->items())
        if (!document.contains(key))
            errors.Add(file, "/" + key + ": missing (the " + fallback + " table has it)");
    for (auto& [key, value] : document.items())
        if (!reference->contains(key)) errors.Add(file, "/" + key + ": not in the " + fallback + " table");
}

std::string Localization::Summary() {
    ContentErrors ignored;
    auto list = ReadResource(kLanguagesResource, ignored);
    if (!list || !list->is_array() || list->empty()) return "texts: no language list (lang/languages.json)";
    // Keys are gathered from all tables, not just the fallback's, and the set must be complete
    // before gaps are counted; hence the second pass. With three languages, a key found in one of
    // them adds 2 to the missing count.
    std::set<std::string> keys;
    std::string codes;
    for (const auto& code : *list) {
        if (!code.is_string()) continue;
        codes += (codes.empty() ? "" : ", ") + code.get<std::string>();
        if (auto table = ReadResource("lang/" + code.get<std::string>(), ignored);
            table && table->is_object())
            for (auto& [key, value] : table->items()) keys.insert(key);
    }
    size_t missing = 0;
    for (const auto& code : *list) {
        if (!code.is_string()) continue;
        auto table = ReadResource("lang/" + code.get<std::string>(), ignored);
        for (const auto& key : keys)
            if (!table || !table->is_object() || !table->contains(key)) ++missing;
    }
    return "texts: " + std::to_string(keys.size()) + " keys in " + std::to_string(list->size()) +
           " languages (" + codes + "), " +
           (missing == 0 ? "every key in every language" : std::to_string(missing) + " missing");
}

}  // namespace engine
