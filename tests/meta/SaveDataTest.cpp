/*
 * Checks how the save folder and the preferences are set up on the first run and how damaged files
 * are handled. IlkKayit writes the player, score and level files and the starting keys, and the
 * ilkkayit key marks that it has finished. The read functions fall back to first-run content when
 * a file is missing or unusable. An unusable file is moved to a name ending in .broken, so its
 * text is kept.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "SaveFixture.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "meta/LevelDataList.h"
#include "meta/PrefKeys.h"
#include "meta/SaveData.h"

using engine::Files;
using engine::Preferences;

namespace {

class SaveDataTest : public SaveFixture {};

TEST_F(SaveDataTest, FirstRunWritesFilesAndKeys) {
    SaveData::IlkKayit();

    EXPECT_EQ(*Files::ReadAll(File("Player.json")),
              R"({"KatSayisi":2,"Katlar":[0,0,-1,-1,-1,-1],"Silahlar":[0,0,-1,-1,-1,-1]})");
    EXPECT_EQ(*Files::ReadAll(File("LevelScore.json")), R"({"LevelScores":[]})");
    // The copy is the shipped list normalised to the compact form.
    auto copy = Files::ReadAll(File("LevelsData.json"));
    ASSERT_TRUE(copy);
    // The shipped file holds only numbers and member names, so its compact form is its text without white
    // space.
    auto shipped =
        Files::ReadAll(std::string(VOLKARAN_TEST_DIR) + "/../content/resources/json/LevelsData.json");
    ASSERT_TRUE(shipped);
    // Removing white space this way is right only as long as no string in the file contains any.
    std::string compact;
    for (char c : *shipped)
        if (!std::isspace(static_cast<unsigned char>(c))) compact += c;
    EXPECT_EQ(*copy, compact);
    // A search limited to position 0 gives 0 only when the text starts with this record.
    EXPECT_EQ(
        copy->rfind(
            R"({"Levels":[{"LevelNo":1,"KatSayisi":0,"Katlar":[0,-1,-1,-1,-1,-1],"Silahlar":[0,-1,-1,-1,-1,-1]},)",
            0),
        0u);

    struct FloatKey {
        const char* key;
        float value;
    };
    // The fallback of -1 is none of the expected values, so a key that was not written fails the
    // check. This matters for zorluk, whose expected 0 could pass for a missing key.
    for (auto [key, value] : {FloatKey{"para", 2500},
                              {"koruma", 3},
                              {"iksir", 3},
                              {"dondurma", 3},
                              {"bomba", 3},
                              {"levelScrol", 1}})
        EXPECT_EQ(Preferences::GetFloat(key, -1), value) << key;
    struct IntKey {
        const char* key;
        int value;
    };
    for (auto [key, value] :
         {IntKey{"ilkkayit", 1}, {"levelcpu", 1}, {"ses", 1}, {"muzik", 1}, {"zorluk", 0}})
        EXPECT_EQ(Preferences::GetInt(key, -1), value) << key;
}

TEST_F(SaveDataTest, SecondRunLeavesEverythingAlone) {
    SaveData::IlkKayit();
    // Zero coins is a real balance. Only the marker may decide whether this is a first run, or a
    // player who had spent everything would get 2500 again.
    Preferences::SetFloat(PrefKeys::para, 0);
    Preferences::SetInt(PrefKeys::levelcpu, 7);
    ASSERT_TRUE(Files::WriteAtomic(
        File("Player.json"), R"({"KatSayisi":3,"Katlar":[1,1,1,-1,-1,-1],"Silahlar":[2,2,2,-1,-1,-1]})"));

    SaveData::IlkKayit();

    EXPECT_EQ(Preferences::GetFloat(PrefKeys::para), 0);
    EXPECT_EQ(Preferences::GetInt(PrefKeys::levelcpu), 7);
    EXPECT_EQ(SaveData::ReadPlayer().KatSayisi, 3);
}

TEST_F(SaveDataTest, FirstRunCutShortIsRepeatedWhole) {
    // A run that stopped before its last step left some keys but no marker.
    Preferences::SetFloat(PrefKeys::para, 12);
    // Without the marker, the leftover 12 coins and level 5 count as unfinished work and are
    // overwritten with the starting values.
    Preferences::SetInt(PrefKeys::levelcpu, 5);

    SaveData::IlkKayit();

    EXPECT_EQ(Preferences::GetFloat(PrefKeys::para), 2500);
    EXPECT_EQ(Preferences::GetInt(PrefKeys::levelcpu), 1);
    EXPECT_EQ(SaveData::ReadPlayer(), PlayerModel::FirstRun());
    EXPECT_EQ(Preferences::GetInt(PrefKeys::ilkkayit), 1);
}

TEST_F(SaveDataTest, FirstRunKeepsReadableSaveFilesAndReplacesUnreadableOnes) {
    // The preferences said "first run" but the folder holds the progress of earlier runs.
    const std::string tower = R"({"KatSayisi":4,"Katlar":[1,2,1,3,-1,-1],"Silahlar":[2,0,4,1,-1,-1]})";
    const std::string scores =
        R"({"LevelScores":[{"Level":1,"Star":3,"Puan":100},{"Level":2,"Star":2,"Puan":80},{"Level":3,"Star":1,"Puan":40}]})";
    // Each file is judged by itself: a broken player file is replaced while a readable score file
    // beside it stays, and the other way round.
    struct Case {
        std::string player, levelScore;
        bool playerKept, scoreKept;
    };
    for (const Case& c : {Case{tower, scores, true, true}, Case{"{cut", scores, false, true},
                          Case{tower, R"({"LevelScores":7})", true, false}}) {
        SCOPED_TRACE(c.player + " / " + c.levelScore);
        // Deleting the preferences removes the marker, so the next call takes the first-run path
        // again.
        Preferences::DeleteAll();
        ASSERT_TRUE(Files::WriteAtomic(File("Player.json"), c.player));
        ASSERT_TRUE(Files::WriteAtomic(File("LevelScore.json"), c.levelScore));
        // Removes the copies from the round before. A .broken file found below must then come from
        // this round.
        Files::Remove(File("Player.json.broken"));
        Files::Remove(File("LevelScore.json.broken"));
        engine::LogCapture log;

        SaveData::IlkKayit();

        const char* firstRunTower =
            R"({"KatSayisi":2,"Katlar":[0,0,-1,-1,-1,-1],"Silahlar":[0,0,-1,-1,-1,-1]})";
        EXPECT_EQ(*Files::ReadAll(File("Player.json")), c.playerKept ? c.player : firstRunTower);
        EXPECT_EQ(*Files::ReadAll(File("LevelScore.json")),
                  c.scoreKept ? c.levelScore : R"({"LevelScores":[]})");
        EXPECT_EQ(Files::ReadAll(File("Player.json.broken")).value_or(""), c.playerKept ? "" : c.player);
        EXPECT_EQ(Files::ReadAll(File("LevelScore.json.broken")).value_or(""),
                  c.scoreKept ? "" : c.levelScore);
        // One message is expected for each file that was kept, so the first case needs two and the
        // others one.
        EXPECT_EQ(log.Count("found a readable"), int(c.playerKept) + int(c.scoreKept)) << log.Text();
        // The rest of the first run happened as usual.
        EXPECT_EQ(Preferences::GetInt(PrefKeys::ilkkayit), 1);
        EXPECT_EQ(Preferences::GetFloat(PrefKeys::para), 2500);
        EXPECT_TRUE(Files::Exists(File("LevelsData.json")));
    }
}

TEST_F(SaveDataTest, BrokenFilesAreKeptAsideAndReadAsFirstRunContent) {
    struct Case {
        const char* text;
    };
    // Besides text that is not JSON, these are a count of the wrong type, a top of 9 with just six
    // slots, lists that are too short, and an array in place of the object. Valid JSON alone is
    // therefore not enough.
    for (auto [text] : {Case{"{not json"},
                        {R"({"KatSayisi":"two"})"},
                        {R"({"KatSayisi":9,"Katlar":[0,0,0,0,0,0],"Silahlar":[0,0,0,0,0,0]})"},
                        {R"({"KatSayisi":2,"Katlar":[0,0],"Silahlar":[0,0]})"},
                        {"[]"}}) {
        ASSERT_TRUE(Files::WriteAtomic(File("Player.json"), text));
        engine::LogCapture log;
        EXPECT_EQ(SaveData::ReadPlayer(), PlayerModel::FirstRun()) << text;
        EXPECT_EQ(*Files::ReadAll(File("Player.json.broken")), text);
        // The file is moved, not copied, so the next read finds it missing and does not replace
        // the saved copy.
        EXPECT_FALSE(Files::Exists(File("Player.json")));
        EXPECT_TRUE(log.Contains("kept aside"));
    }

    ASSERT_TRUE(Files::WriteAtomic(File("LevelScore.json"), R"({"LevelScores":[{"Level":1,"Star":"x"}]})"));
    EXPECT_TRUE(SaveData::ReadLevelScore().LevelScores.empty());
    EXPECT_TRUE(Files::Exists(File("LevelScore.json.broken")));
}

// A missing file is the normal state before the first run. It gives the same content as a broken
// one but leaves nothing to set aside.
TEST_F(SaveDataTest, MissingFilesReadAsFirstRunContentWithoutCopies) {
    EXPECT_EQ(SaveData::ReadPlayer(), PlayerModel::FirstRun());
    EXPECT_TRUE(SaveData::ReadLevelScore().LevelScores.empty());
    EXPECT_FALSE(Files::Exists(File("Player.json.broken")));
}

TEST_F(SaveDataTest, CoinsAreAddedToTheStoredBalance) {
    Preferences::SetFloat(PrefKeys::para, 2500);
    SaveData::AddCoins(137);
    SaveData::AddCoins(-37.5f);
    // 2500 + 137 - 37.5 = 2599.5, which a float holds exactly, so comparing for equality works. A
    // negative amount is taken off the balance.
    EXPECT_EQ(Preferences::GetFloat(PrefKeys::para), 2599.5f);
}

}  // namespace
