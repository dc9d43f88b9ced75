#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "meta/LevelDataList.h"
#include "meta/PrefKeys.h"
#include "meta/SaveData.h"
#include "SaveFixture.h"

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
    auto shipped = LevelDataList::LoadShipped();
    EXPECT_FALSE(shipped.Levels.empty());
    EXPECT_EQ(*copy, shipped.ToJsonText());
    EXPECT_EQ(copy->find(' '), std::string::npos);

    struct FloatKey { const char* key; float value; };
    for (auto [key, value] : {FloatKey{"para", 2500}, {"koruma", 3}, {"iksir", 3}, {"dondurma", 3}, {"bomba", 3},
                              {"levelScrol", 1}})
        EXPECT_EQ(Preferences::GetFloat(key, -1), value) << key;
    struct IntKey { const char* key; int value; };
    for (auto [key, value] : {IntKey{"ilkkayit", 1}, {"levelcpu", 1}, {"ses", 1}, {"muzik", 1}, {"zorluk", 0}})
        EXPECT_EQ(Preferences::GetInt(key, -1), value) << key;
}

TEST_F(SaveDataTest, SecondRunLeavesEverythingAlone) {
    SaveData::IlkKayit();
    Preferences::SetFloat(PrefKeys::para, 0);
    Preferences::SetInt(PrefKeys::levelcpu, 7);
    ASSERT_TRUE(Files::WriteAtomic(File("Player.json"), R"({"KatSayisi":3,"Katlar":[1,1,1,-1,-1,-1],"Silahlar":[2,2,2,-1,-1,-1]})"));

    SaveData::IlkKayit();

    EXPECT_EQ(Preferences::GetFloat(PrefKeys::para), 0);
    EXPECT_EQ(Preferences::GetInt(PrefKeys::levelcpu), 7);
    EXPECT_EQ(SaveData::ReadPlayer().KatSayisi, 3);
}

TEST_F(SaveDataTest, FirstRunCutShortIsRepeatedWhole) {
    // A run that stopped before its last step left files and some keys but no marker.
    Preferences::SetFloat(PrefKeys::para, 12);
    ASSERT_TRUE(Files::WriteAtomic(File("LevelScore.json"), R"({"LevelScores":[{"Level":1,"Star":3,"Puan":100}]})"));

    SaveData::IlkKayit();

    EXPECT_EQ(Preferences::GetFloat(PrefKeys::para), 2500);
    EXPECT_TRUE(SaveData::ReadLevelScore().LevelScores.empty());
    EXPECT_EQ(Preferences::GetInt(PrefKeys::ilkkayit), 1);
}

TEST_F(SaveDataTest, BrokenFilesAreKeptAsideAndReadAsFirstRunContent) {
    struct Case { const char* text; };
    for (auto [text] : {Case{"{not json"}, {R"({"KatSayisi":"two"})"}, {R"({"KatSayisi":9,"Katlar":[0,0,0,0,0,0],"Silahlar":[0,0,0,0,0,0]})"},
                        {R"({"KatSayisi":2,"Katlar":[0,0],"Silahlar":[0,0]})"}, {"[]"}}) {
        ASSERT_TRUE(Files::WriteAtomic(File("Player.json"), text));
        engine::LogCapture log;
        EXPECT_EQ(SaveData::ReadPlayer(), PlayerModel::FirstRun()) << text;
        EXPECT_EQ(*Files::ReadAll(File("Player.json.broken")), text);
        EXPECT_FALSE(Files::Exists(File("Player.json")));
        EXPECT_TRUE(log.Contains("kept aside"));
    }

    ASSERT_TRUE(Files::WriteAtomic(File("LevelScore.json"), R"({"LevelScores":[{"Level":1,"Star":"x"}]})"));
    EXPECT_TRUE(SaveData::ReadLevelScore().LevelScores.empty());
    EXPECT_TRUE(Files::Exists(File("LevelScore.json.broken")));
}

TEST_F(SaveDataTest, MissingFilesReadAsFirstRunContentWithoutCopies) {
    EXPECT_EQ(SaveData::ReadPlayer(), PlayerModel::FirstRun());
    EXPECT_TRUE(SaveData::ReadLevelScore().LevelScores.empty());
    EXPECT_FALSE(Files::Exists(File("Player.json.broken")));
}

TEST_F(SaveDataTest, CoinsAreAddedToTheStoredBalance) {
    Preferences::SetFloat(PrefKeys::para, 2500);
    SaveData::AddCoins(137);
    SaveData::AddCoins(-37.5f);
    EXPECT_EQ(Preferences::GetFloat(PrefKeys::para), 2599.5f);
}

}  // namespace
