/*
 * Drives the level editor scene through its component: a test writes a level list to the save
 * folder, opens the scene, changes drop-downs or pasted text, and saves. It then compares the
 * stored file, the rows and the notices with what is expected. The file has to be written before
 * the scene is opened, because the editor builds its rows from it. Rows and levels are matched by
 * position.
 */
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Files.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "meta/Levelekleme.h"
#include "meta/SaveData.h"

using engine::Dropdown;
using engine::GameObject;

namespace {

class LeveleklemeTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // The expected notices and log texts are in English, so the language is fixed before a
        // scene is opened.
        engine::Localization::Reset();
        engine::Localization::SetLanguage("en");
    }
    void TearDown() override {
        engine::Localization::Reset();
        MenuFixture::TearDown();
    }
    // Call this before Open. The assertion ends just this helper when the write fails, and the
    // calling test goes on.
    void WriteLevels(const LevelDataList& list) {
        ASSERT_TRUE(engine::Files::WriteAtomic(SaveData::LevelsDataPath(), list.ToJsonText()));
    }
    // Gives null when the scene has no such object or the object lacks the component, so each test
    // asserts the result before using it. The two frames let the loaded scene start up before the
    // lookup.
    Levelekleme* Open() {
        engine::SceneManager::LoadSceneNow("olustur");
        world->RunFrames(2);
        GameObject* go = Find("Levelekleme");
        return go ? go->GetComponent<Levelekleme>() : nullptr;
    }
    // The count drop-down is the row's first child. Its value is the highest used slot index, not
    // the number of slots: 2 means slots 0 to 2.
    static Dropdown* CountOf(GameObject* row) {
        return row->transform()->GetChild(0)->gameObject()->GetComponent<Dropdown>();
    }
    // Goes by child position, so it reaches a slot that is currently hidden as well.
    static Dropdown* Slot(GameObject* row, const char* panel, int s) {
        return row->transform()->Find(panel)->GetChild(s)->gameObject()->GetComponent<Dropdown>();
    }
    // Counts by each slot's own active flag, which is how a row hides the slots above its top.
    static int Shown(GameObject* row, const char* panel) {
        int shown = 0;
        engine::Transform* t = row->transform()->Find(panel);
        for (int s = 0; s < t->childCount(); ++s) shown += t->GetChild(s)->gameObject()->activeSelf() ? 1 : 0;
        return shown;
    }
    // A missing file reads as a text that no level list can equal, so a comparison fails clearly
    // instead of dereferencing an empty result.
    std::string Stored() { return engine::Files::ReadAll(SaveData::LevelsDataPath()).value_or("<none>"); }

    // LevelNo is 0 because that is what the editor writes for its rows; a saved level can then be
    // compared as a whole.
    static LevelData Level(int top, std::vector<int> floors, std::vector<int> weapons) {
        return LevelData{0, top, std::move(floors), std::move(weapons)};
    }
};

TEST_F(LeveleklemeTest, SlotsShowUpToTheFloorCount) {
    // The slots shown are the count value plus one, so a stored 2 shows 3 slots and raising it to
    // 4 shows 5. The cases cover raising, lowering, both ends of the range and setting the same
    // value again.
    struct Case {
        int stored, raisedTo, shownBefore, shownAfter;
    } cases[] = {{2, 4, 3, 5}, {0, 5, 1, 6}, {5, 0, 6, 1}, {3, 3, 4, 4}};
    LevelDataList list;
    for (const auto& c : cases) {
        LevelData level = Level(c.stored, std::vector<int>(6, -1), std::vector<int>(6, -1));
        // Fills slots 0 to the stored top and leaves -1 in the rest, the form a valid level must
        // have.
        for (int s = 0; s <= c.stored; ++s) level.Katlar[s] = level.Silahlar[s] = 1;
        list.Levels.push_back(level);
    }
    WriteLevels(list);
    Levelekleme* editor = Open();
    ASSERT_TRUE(editor);
    auto rows = editor->Rows();
    // The loop below pairs row i with case i, so the sizes must agree before anything is indexed.
    ASSERT_EQ(rows.size(), std::size(cases));
    for (size_t i = 0; i < rows.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(CountOf(rows[i])->value, c.stored);
        EXPECT_EQ(Shown(rows[i], "PanelTower"), c.shownBefore) << "row " << i;
        EXPECT_EQ(Shown(rows[i], "PanelWepon"), c.shownBefore) << "row " << i;
        // No frame runs between this and the checks, so the row has to update its slots during
        // SetValue itself.
        CountOf(rows[i])->SetValue(c.raisedTo);
        EXPECT_EQ(Shown(rows[i], "PanelTower"), c.shownAfter) << "row " << i;
        EXPECT_EQ(Shown(rows[i], "PanelWepon"), c.shownAfter) << "row " << i;
    }
    // The levels in this list carry LevelNo 0, so the 4 on the label cannot have come from the
    // file.
    auto* label = rows[3]->transform()->GetChild(3)->gameObject()->GetComponentInChildren<engine::Text>(true);
    EXPECT_EQ(label->text, "4");
}

TEST_F(LeveleklemeTest, LoweredRowSavesMinusOneAboveTheNewTop) {
    WriteLevels({{Level(5, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6})}});
    Levelekleme* editor = Open();
    ASSERT_TRUE(editor);
    GameObject* row = editor->Rows().at(0);
    CountOf(row)->SetValue(1);
    // Lowering the count to 1 hides slots 2 to 5 but leaves their values alone. Saving must
    // therefore go by the count and write -1 above it, or the hidden 3, 4, 5 and 6 would end up in
    // the file.
    EXPECT_EQ(Slot(row, "PanelTower", 4)->value, 5) << "the hidden drop-down still holds its value";
    editor->SaveLevels();
    auto saved = LevelDataList::Parse(Stored());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Levels.at(0), Level(1, {1, 2, -1, -1, -1, -1}, {1, 2, -1, -1, -1, -1}));
    EXPECT_TRUE(editor->sevedText->activeSelf());
    editor->AddItem();
    // Once a row is added the editor no longer matches the file, so the saved sign has to go.
    EXPECT_FALSE(editor->sevedText->activeSelf());
    ASSERT_EQ(editor->Rows().size(), 2u);
}

TEST_F(LeveleklemeTest, SavingWithoutChangesReadsBackTheSameLevels) {
    // Puts the shipped list where the editor looks for its file, so the rows come from real data.
    SaveData::WriteLevelsDataCopy();
    LevelDataList shipped = LevelDataList::LoadShipped();
    ASSERT_FALSE(shipped.Levels.empty());
    Levelekleme* editor = Open();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->Rows().size(), shipped.Levels.size());
    editor->SaveLevels();
    auto saved = LevelDataList::Parse(Stored());
    ASSERT_TRUE(saved);
    // The editor saves LevelNo 0, while the shipped list numbers its levels. Clearing the numbers
    // leaves the floors, weapons and counts to be compared.
    for (auto& level : shipped.Levels) level.LevelNo = 0;
    EXPECT_EQ(*saved, shipped);
}

TEST_F(LeveleklemeTest, PastedTextThatIsNoUsableListIsRefusedAndTheFileKept) {
    WriteLevels({{Level(0, {2, -1, -1, -1, -1, -1}, {3, -1, -1, -1, -1, -1})}});
    const std::string before = Stored();
    Levelekleme* editor = Open();
    ASSERT_TRUE(editor);
    // The second text has the record format with single quotes, which is not JSON. In the third
    // the first level is fine and the second has floor 99, so the notice must count levels from 1.
    // The last two break the shape: a top of 6 where 5 is the highest index, and lists of one
    // entry instead of six.
    struct Case {
        const char* text;
        const char* notice;
    } cases[] = {
        {"hello", "not a level list"},
        {"{'LevelNo': 106,\n'KatSayisi': 5,\n'Silahlar':[1, 2, 3, 4, 5, 6],\n'Katlar':[1, 2, 3, 4, 5, 6]},",
         "not a level list"},
        {R"({"Levels":[{"KatSayisi":0,"Katlar":[0,-1,-1,-1,-1,-1],"Silahlar":[0,-1,-1,-1,-1,-1]},)"
         R"({"KatSayisi":0,"Katlar":[99,-1,-1,-1,-1,-1],"Silahlar":[0,-1,-1,-1,-1,-1]}]})",
         "level 2 has an unknown floor or weapon"},
        {R"({"Levels":[{"KatSayisi":1,"Katlar":[0,0,-1,-1,-1,-1],"Silahlar":[0,77,-1,-1,-1,-1]}]})",
         "level 1 has an unknown floor or weapon"},
        {R"({"Levels":[{"KatSayisi":6,"Katlar":[0,0,0,0,0,0],"Silahlar":[0,0,0,0,0,0]}]})", "level 1"},
        {R"({"Levels":[{"KatSayisi":0,"Katlar":[0],"Silahlar":[0]}]})", "level 1"},
    };
    for (const auto& c : cases) {
        editor->DegerleriAlPanelAc();
        editor->degerleriAlText->SetText(c.text);
        engine::LogCapture log;
        editor->SaveLevelsFromTextInput();
        // Compared after each refusal, so one bad text that slips through is reported with its own
        // content.
        EXPECT_EQ(Stored(), before) << c.text;
        EXPECT_TRUE(log.Contains("the pasted text is not saved")) << c.text;
        ASSERT_TRUE(editor->uyariText->gameObject()->activeSelf());
        EXPECT_NE(editor->uyariText->text.find(c.notice), std::string::npos) << editor->uyariText->text;
        EXPECT_FALSE(editor->sevedText->activeSelf());
    }

    // Already in compact form and in the member order the writer uses, so the stored file must
    // equal it character for character.
    const std::string good =
        R"({"Levels":[{"LevelNo":0,"KatSayisi":1,"Katlar":[4,5,-1,-1,-1,-1],"Silahlar":[6,7,-1,-1,-1,-1]}]})";
    editor->degerleriAlText->SetText(good);
    editor->SaveLevelsFromTextInput();
    EXPECT_EQ(Stored(), good);
    EXPECT_FALSE(editor->uyariText->gameObject()->activeSelf());
    // The old file also held one level, so the row count alone proves little. The weapon in slot 1
    // does: it was -1 before and must now be 7.
    world->RunFrames(1);
    auto rows = editor->Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Slot(rows[0], "PanelWepon", 1)->value, 7);
}

TEST_F(LeveleklemeTest, TextPanelShowsTheRowsAsCompactJson) {
    WriteLevels({{Level(0, {2, -1, -1, -1, -1, -1}, {3, -1, -1, -1, -1, -1})}});
    Levelekleme* editor = Open();
    ASSERT_TRUE(editor);
    EXPECT_FALSE(editor->degerleriAl->activeSelf());
    // Opening the panel fills the text field from the current rows, with no save needed first.
    editor->DegerleriAlPanelAc();
    EXPECT_TRUE(editor->degerleriAl->activeSelf());
    EXPECT_EQ(
        editor->degerleriAlText->text,
        R"({"Levels":[{"LevelNo":0,"KatSayisi":0,"Katlar":[2,-1,-1,-1,-1,-1],"Silahlar":[3,-1,-1,-1,-1,-1]}]})");
    editor->DegerleriAlPanelKapat();
    EXPECT_FALSE(editor->degerleriAl->activeSelf());
}

TEST_F(LeveleklemeTest, BrokenFileShowsNoRowsAndOffersTheShippedList) {
    ASSERT_TRUE(engine::Files::WriteAtomic(SaveData::LevelsDataPath(), "{\"Levels\": [ broken"));
    engine::LogCapture log;
    Levelekleme* editor = Open();
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->Rows().empty());
    EXPECT_TRUE(editor->bozukDosyaPanel->activeSelf());
    EXPECT_TRUE(log.Contains("is not a level list; no rows are shown"));

    // Loading the shipped list replaces the unreadable file, and the old text must survive under
    // the .broken name so that nothing the player had is lost.
    editor->HazirListeyiYukle();
    world->RunFrames(1);
    EXPECT_FALSE(editor->bozukDosyaPanel->activeSelf());
    EXPECT_EQ(editor->Rows().size(), LevelDataList::LoadShipped().Levels.size());
    EXPECT_EQ(engine::Files::ReadAll(SaveData::LevelsDataPath() + ".broken").value_or(""),
              "{\"Levels\": [ broken");
}

}  // namespace
