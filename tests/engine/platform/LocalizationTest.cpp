#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Content.h"
#include "engine/core/ContentCheck.h"
#include "engine/core/Log.h"
#include "engine/core/TextLimit.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/ScopedEnv.h"
#include "engine/platform/TempFolder.h"

namespace engine {
namespace {

// A content folder with three languages; the Russian table lacks "menu.shop".
class LocalizationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The root is shared by the whole process, so TearDown puts this value back for later
        // tests.
        previousRoot = Content::Root();
        std::filesystem::create_directories(folder.File("content/resources/lang"));
        Write("languages", R"(["en", "tr", "ru"])");
        Write("en", R"({"menu.shop": "SHOP", "menu.play": "PLAY"})");
        Write("tr", R"({"menu.shop": "MAĞAZA", "menu.play": "OYNA"})");
        Write("ru", R"({"menu.play": "ИГРАТЬ"})");
        Content::SetRoot(folder.File("content"));
        Preferences::Open(folder.File("prefs.sqlite"));
        // Drops whatever an earlier test loaded, so the next use reads the root and the store set
        // just above.
        Localization::Reset();
    }
    void TearDown() override {
        // Closed here because the folder that holds the store is removed after TearDown.
        Preferences::Close();
        Content::SetRoot(previousRoot);
        Localization::Reset();
    }
    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything reads it.
        std::ofstream(folder.File("content/resources/lang/" + name + ".json")) << text;
    }
    // A later start of the app: the tables and the language are read again.
    void Restart() { Localization::Reset(); }

    testing::TempFolder folder;
    std::string previousRoot;
};

TEST_F(LocalizationTest, FirstStartTakesTheEnvironmentLanguageWhenListed) {
    // Only the language code counts: tr_TR.UTF-8 gives tr. An empty LC_ALL leaves the decision to
    // LANG, while "C" and unlisted languages end at English.
    struct Case {
        const char* lcAll;
        const char* lang;
        const char* expected;
    } cases[] = {
        {nullptr, "tr_TR.UTF-8", "tr"},
        {"ru_RU.UTF-8", "tr_TR.UTF-8", "ru"},
        {"", "ru", "ru"},
        {nullptr, "ja_JP.UTF-8", "en"},
        {nullptr, "C", "en"},
        {nullptr, nullptr, "en"},
        {"de_DE", "tr_TR", "en"},  // LC_ALL wins even when it names an unlisted language
    };
    for (const auto& c : cases) {
        testing::ScopedEnv lcAll("LC_ALL", c.lcAll);
        testing::ScopedEnv lang("LANG", c.lang);
        // A stored choice would win over the environment, so it is removed to make each case a
        // first start.
        Preferences::DeleteKey(Localization::kPreferenceKey);
        Restart();
        EXPECT_EQ(Localization::CurrentLanguage(), c.expected)
            << (c.lcAll ? c.lcAll : "-") << " / " << (c.lang ? c.lang : "-");
    }
}

TEST_F(LocalizationTest, ChoiceIsKeptAfterARestartAndOverridesTheEnvironment) {
    testing::ScopedEnv lcAll("LC_ALL", nullptr);
    testing::ScopedEnv lang("LANG", "tr_TR.UTF-8");
    EXPECT_EQ(Localization::Get("menu.shop"), "MAĞAZA");
    const uint64_t before = Localization::Revision();
    EXPECT_TRUE(Localization::SetLanguage("en"));
    EXPECT_GT(Localization::Revision(), before);
    EXPECT_EQ(Localization::Get("menu.shop"), "SHOP");
    Restart();
    // LANG still asks for tr, so en can only come from the stored choice.
    EXPECT_EQ(Localization::CurrentLanguage(), "en");

    LogCapture log;
    EXPECT_FALSE(Localization::SetLanguage("xx"));
    EXPECT_TRUE(log.Contains("\"xx\" is not a listed language"));
    EXPECT_EQ(Localization::CurrentLanguage(), "en");
}

TEST_F(LocalizationTest, UnknownStoredLanguageSelectsEnglish) {
    // Written directly to the preferences, because SetLanguage refuses a language that is not
    // listed.
    Preferences::SetString(Localization::kPreferenceKey, "kl");
    LogCapture log;
    EXPECT_EQ(Localization::CurrentLanguage(), "en");
    EXPECT_TRUE(log.Contains("the stored language \"kl\" is not listed"));
    // The correction is stored as well, so the next start finds a listed language.
    EXPECT_EQ(Preferences::GetString(Localization::kPreferenceKey), "en");
}

TEST_F(LocalizationTest, MissingTextFallsBackToEnglishThenToTheKey) {
    Localization::SetLanguage("ru");
    LogCapture log;
    EXPECT_EQ(Localization::Get("menu.play"), "ИГРАТЬ");
    EXPECT_EQ(Localization::Get("menu.shop"), "SHOP");
    // The second lookup gives the same English text but must not add another log line.
    EXPECT_EQ(Localization::Get("menu.shop"), "SHOP");
    EXPECT_EQ(log.Count("\"menu.shop\" has no ru text"), 1) << "logged once";
    EXPECT_EQ(Localization::Get("menu.nothing"), "menu.nothing");
    EXPECT_TRUE(log.Contains("no table has the text \"menu.nothing\""));
}

// A start reads the tables of the current and the fallback language only: another language's broken
// table costs nothing until that language is chosen, and then shows the fallback's texts.
TEST_F(LocalizationTest, ALanguageTableIsReadWhenItsLanguageIsFirstUsed) {
    Write("ru", "{not json");
    testing::ScopedEnv lcAll("LC_ALL", nullptr);
    testing::ScopedEnv lang("LANG", "tr_TR.UTF-8");
    Preferences::DeleteKey(Localization::kPreferenceKey);
    Restart();
    LogCapture log;
    EXPECT_EQ(Localization::Get("menu.shop"), "MAĞAZA");
    EXPECT_EQ(log.Text(), "") << "the Russian table was read for a Turkish start";
    ASSERT_TRUE(Localization::SetLanguage("ru"));
    EXPECT_EQ(Localization::Get("menu.play"), "PLAY");
    EXPECT_EQ(log.Count("the table of \"ru\" (lang/ru.json) is missing or not an object"), 1) << log.Text();
}

TEST_F(LocalizationTest, FormatFillsNumberedPlaces) {
    // Argument 0 fills both places marked {0}, and argument 1 fills {1}.
    Write("en", R"({"menu.shop": "SHOP", "menu.play": "Level {0} of {1}, level {0}"})");
    Restart();
    Localization::SetLanguage("en");
    EXPECT_EQ(Localization::Format("menu.play", {"3", "10"}), "Level 3 of 10, level 3");
}

TEST_F(LocalizationTest, ContentCheckReportsEveryKeyMissingFromALanguage) {
    Write("tr", R"({"menu.shop": "MAĞAZA", "menu.play": "OYNA", "menu.extra": "FAZLA"})");
    ContentCheck::RegisterValidator("lang/", Localization::Validate);
    ContentErrors errors = ContentCheck::Run(folder.File("content"));
    std::string all;
    for (const auto& e : errors.entries()) all += e.where + ": " + e.message + "\n";
    EXPECT_NE(all.find("ru.json: /menu.shop: missing"), std::string::npos) << all;
    EXPECT_NE(all.find("tr.json: /menu.extra: not in the en table"), std::string::npos) << all;
    // One error for menu.shop absent from ru, and one for menu.extra, which tr has and en lacks.
    EXPECT_EQ(errors.size(), 2u) << all;
    // The summary counts over all keys found: en lacks menu.extra, and ru lacks menu.extra and
    // menu.shop, which makes 3 missing.
    EXPECT_NE(Localization::Summary().find("3 keys in 3 languages (en, tr, ru), 3 missing"),
              std::string::npos)
        << Localization::Summary();
}

// A text of a megabyte once took the windowed start to gigabytes while it was laid out.
TEST_F(LocalizationTest, ATextOverTheLimitIsNamedByTheCheckAndCutAtACharacterWhenLoaded) {
    // "Ğ" is two bytes: the limit falls inside the last whole one, which is left out.
    const std::string huge = "x" + [] {
        std::string s;
        while (s.size() < 1024 * 1024) s += "Ğ";
        return s;
    }();
    Write("tr", R"({"menu.shop": ")" + huge + R"(", "menu.play": "OYNA"})");
    ContentCheck::RegisterValidator("lang/", Localization::Validate);
    ContentErrors errors = ContentCheck::Run(folder.File("content"));
    std::string all;
    for (const auto& e : errors.entries()) all += e.where + ": " + e.message + "\n";
    EXPECT_NE(all.find("tr.json: /menu.shop: the text is " + std::to_string(huge.size()) +
                       " bytes long, more than the 4096 a text may hold"),
              std::string::npos)
        << all.substr(0, 2000);

    Restart();
    LogCapture log;
    Localization::SetLanguage("tr");
    const std::string shown = Localization::Get("menu.shop");
    EXPECT_EQ(shown.size(), TextLimit::kMaxBytes - 1);
    EXPECT_EQ(shown, huge.substr(0, TextLimit::kMaxBytes - 1));
    EXPECT_EQ(Localization::Get("menu.play"), "OYNA");
    EXPECT_EQ(log.Count("lang/tr.json: /menu.shop: the text is"), 1) << log.Text().substr(0, 2000);

    std::string exact(TextLimit::kMaxBytes, 'a');
    EXPECT_FALSE(TextLimit::Cut(exact));
    EXPECT_EQ(exact.size(), TextLimit::kMaxBytes);
}

}  // namespace
}  // namespace engine
