// String tables: the fuzzed document is the language list ("lang/languages.json") or a language's table
// ("lang/<code>.json") of a content folder of its own, checked as the content check does and then loaded and
// read as the game reads its texts (every key, with and without arguments, in every listed language).
// Input: a selector byte (bit 0: the input is the language list, else the "en" table), then the document.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/Content.h"
#include "engine/core/ContentError.h"
#include "engine/platform/Localization.h"

using engine::Localization;

namespace {

// Made once; kept until the very end, since the removal at exit runs after the static objects are gone.
const std::string& ContentFolder() {
    static const std::string* const root = [] {
        auto* folder =
            new std::string(std::string(std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp") +
                            "/volkaran-fuzz-lang-" + std::to_string(::getpid()));
        std::filesystem::create_directories(*folder + "/resources/lang");
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ContentFolder(), ignored);
        });
        return folder;
    }();
    return *root;
}

void Write(const std::string& name, std::string_view text) {
    std::ofstream(ContentFolder() + "/resources/lang/" + name, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const bool isList = fuzz::TakeByte(data, size) & 1;
    const std::string_view input = fuzz::Text(data, size);
    Write("languages.json", isList ? input : std::string_view(R"(["en", "tr"])"));
    Write("en.json", isList ? std::string_view(R"({"hello": "Hello {0}", "bye": "Bye"})") : input);
    Write("tr.json", R"({"hello": "Merhaba {0}"})");
    engine::Content::SetRoot(ContentFolder());

    const nlohmann::json document = nlohmann::json::parse(input, nullptr, false);
    if (!document.is_discarded()) {
        engine::ContentErrors errors;
        Localization::Validate(isList ? "lang/languages.json" : "lang/en.json", document, errors);
    }

    Localization::Reset();
    if (Localization::Languages().empty()) fuzz::Fail();
    for (const std::string& code : std::vector<std::string>(Localization::Languages())) {
        if (!Localization::SetLanguage(code)) fuzz::Fail();
        if (document.is_object()) {
            for (const auto& [key, value] : document.items()) {
                (void)value;
                (void)Localization::Get(key);
                (void)Localization::Format(key, {"{1}", "x", "{0}{0}"});
            }
        }
        (void)Localization::Format("hello", {"{0}"});
    }
    (void)Localization::Summary();
    return 0;
}
