/*
 * Texts bound to keys are checked against language tables that the fixture writes to a temporary
 * content folder. A package names a key for a text, a button title and an input prompt; building a
 * panel binds these and shows the current language, and after a language change the next frame
 * refreshes them. The tests cover bindings replaced or dropped by code, disposed objects and the
 * check for missing keys. Content root, preferences, localisation and text keys are static state,
 * so the fixture sets them up and puts them back around each test.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include "FuiFixture.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/fui/GButton.h"
#include "engine/fui/GTextInput.h"
#include "engine/fui/TextKeys.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/TempFolder.h"

using namespace engine;
using namespace engine::fui;

namespace {

const char* kPanel = R"({"components": {"Panel": {"size": [600, 300], "children": [
  {"type": "text", "name": "title", "size": [400, 50], "textKey": "panel.title"},
  {"type": "button", "name": "ok", "xy": [0, 60], "size": [200, 60], "titleKey": "panel.ok"},
  {"type": "input", "name": "email", "xy": [0, 140], "size": [400, 50], "promptKey": "panel.email"},
  {"type": "text", "name": "plain", "xy": [0, 200], "size": [400, 50], "text": "42"}
]}}})";

// Two languages in a content folder of the test's own, and a package whose texts name their keys.
class TextKeysTest : public fuitest::Fui {
  protected:
    // The tables must be on disk and the content root set before a language is chosen, and the
    // language must be chosen before the panel is built, since its texts are looked up then.
    void SetUp() override {
        Fui::SetUp();
        previousRoot = Content::Root();
        std::filesystem::create_directories(folder.File("content/resources/lang"));
        Write("languages", R"(["en", "de"])");
        Write("en", R"({"panel.title": "Settings", "panel.ok": "OK", "panel.email": "E-mail"})");
        Write("de",
              R"({"panel.title": "Einstellungen", "panel.ok": "Gut", "panel.email": "E-Mail-Adresse"})");
        Content::SetRoot(folder.File("content"));
        Preferences::Open(folder.File("prefs.sqlite"));
        Localization::Reset();
        Localization::SetLanguage("en");
        TextKeys::Reset();
        Package("Keys", kPanel);
        panel = Make("Keys", "Panel");
    }
    // The panel goes first, while the bindings and the world still exist. The content root is
    // restored before the last localisation reset, so nothing of the temporary tables stays in
    // use.
    void TearDown() override {
        panel.reset();
        TextKeys::Reset();
        Fui::TearDown();
        Preferences::Close();
        Content::SetRoot(previousRoot);
        Localization::Reset();
    }
    void Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete on
        // return. It does not create folders; SetUp has to do that first.
        std::ofstream(folder.File("content/resources/lang/" + name + ".json")) << text;
    }
    std::string Text(const char* child) { return panel->GetChild(child)->text(); }
    std::string Prompt() { return panel->GetChild("email")->asTextInput()->promptText; }

    engine::testing::TempFolder folder;
    std::string previousRoot;
    std::shared_ptr<GComponent> panel;
};

TEST_F(TextKeysTest, PackageTextsFollowTheLanguageTheFrameItChanges) {
    EXPECT_EQ(Text("title"), "Settings");
    EXPECT_EQ(Text("ok"), "OK");
    EXPECT_EQ(Prompt(), "E-mail");
    EXPECT_EQ(Text("plain"), "42");

    Localization::SetLanguage("de");
    // The panel built earlier is updated by this frame, not by SetLanguage itself.
    world.RunFrame(1.0 / 60);
    EXPECT_EQ(Text("title"), "Einstellungen");
    EXPECT_EQ(Text("ok"), "Gut");
    EXPECT_EQ(Prompt(), "E-Mail-Adresse");
    EXPECT_EQ(Text("plain"), "42") << "a text without a key stays as it is";

    // An object built after the change shows the new language at once.
    EXPECT_EQ(Make("Keys", "Panel")->GetChild("title")->text(), "Einstellungen");
}

TEST_F(TextKeysTest, TextSetByCodeIsKeptAcrossALanguageChange) {
    GObject* title = panel->GetChild("title");
    EXPECT_EQ(TextKeys::KeyOf(*title), "panel.title");
    // Setting a text directly drops its binding, so KeyOf returns an empty string and later
    // language changes pass this object by.
    title->SetText("me@example.com");  // data from the service, not a text of the tables
    EXPECT_EQ(TextKeys::KeyOf(*title), "");
    // Code may bind another key later; the last binding counts.
    TextKeys::Bind(*panel->GetChild("ok"), "panel.title");

    Localization::SetLanguage("de");
    world.RunFrame(1.0 / 60);
    EXPECT_EQ(title->text(), "me@example.com");
    // Bound to panel.title in place of panel.ok, the button shows "Einstellungen" and not "Gut".
    EXPECT_EQ(Text("ok"), "Einstellungen");

    Localization::SetLanguage("en");
    world.RunFrame(1.0 / 60);
    EXPECT_EQ(title->text(), "me@example.com") << "the dropped binding does not come back";
    EXPECT_EQ(Text("ok"), "Settings");
}

TEST_F(TextKeysTest, DisposedObjectsAreForgottenWithoutHarm) {
    // Each panel has three keyed texts, so 600 bindings are made and dropped before the language
    // changes.
    for (int i = 0; i < 200; ++i) Make("Keys", "Panel")->Dispose();  // builds and drops many bindings
    panel->Dispose();
    panel.reset();
    Localization::SetLanguage("de");
    world.RunFrame(1.0 / 60);  // must not touch the disposed objects
    auto fresh = Make("Keys", "Panel");
    EXPECT_EQ(fresh->GetChild("title")->text(), "Einstellungen");
}

TEST_F(TextKeysTest, ContentCheckNamesAKeyMissingFromTheTables) {
    auto document = nlohmann::json::parse(R"({"name": "Broken", "components": {"Box": {"children": [
      {"type": "text", "name": "known", "textKey": "panel.title"},
      {"type": "button", "name": "lost", "titleKey": "panel.nowhere"},
      {"type": "text", "name": "wrong", "textKey": 7}
    ]}}})");
    ContentErrors errors;
    errors.SetQuiet(true);
    {
        LogCapture quiet;  // the localisation logs the missing key when the object is built
        UIPackage::Validate("fairygui/Broken.json", document, errors);
    }
    // Two entries are expected, in the order of the children: a key that no table has, and a key
    // that is the number 7 instead of a string. The first child is valid and adds none. The
    // assertion also guards the indexing below.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors.entries()[0].where.find("Box/lost/titleKey"), std::string::npos)
        << errors.entries()[0].where;
    EXPECT_NE(errors.entries()[0].message.find("\"panel.nowhere\""), std::string::npos);
    EXPECT_NE(errors.entries()[1].where.find("Box/wrong/textKey"), std::string::npos)
        << errors.entries()[1].where;
}

}  // namespace
