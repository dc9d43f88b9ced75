/*
 * Checks that a ScratchSave puts a separate data folder with first-run values in place while it
 * lives, and brings the fixture's folder and preferences back when it goes. The test fills the
 * real store first, changes the scratch store in an inner scope, and compares both once that scope
 * has ended.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "SaveFixture.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "meta/PrefKeys.h"
#include "meta/SaveData.h"
#include "meta/ScratchSave.h"

namespace {

class ScratchSaveTest : public SaveFixture {};

TEST_F(ScratchSaveTest, AScratchSaveStartsFreshAndLeavesTheRealSaveAsItWas) {
    engine::Preferences::SetFloat(PrefKeys::para, 7);
    engine::Preferences::SetInt(PrefKeys::ilkkayit, 1);
    const PlayerModel tower{6, {9, 9, 9, 9, 9, 9}, {13, 12, 11, 10, 9, 8}};
    std::string scratchFolder;
    {
        ScratchSave save("test", tower);
        ASSERT_TRUE(save.ok());
        // Kept outside the scope, because the path is needed after the scratch save has gone.
        scratchFolder = engine::DataFolder::Path();
        EXPECT_NE(scratchFolder, folder_);
        // The first run's values and files, and the tower asked for.
        EXPECT_EQ(engine::Preferences::GetFloat(PrefKeys::para), 2500.0f);
        EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::levelcpu), 1);
        EXPECT_EQ(SaveData::ReadPlayer(), tower);
        EXPECT_TRUE(SaveData::ReadLevelScore().LevelScores.empty());
        EXPECT_TRUE(std::filesystem::exists(SaveData::LevelsDataPath()));
        // Differs from both 7 and 2500, so a leak into the real store or into the second scratch
        // save would show below.
        engine::Preferences::SetFloat(PrefKeys::para, 1);
        engine::Preferences::Save();
    }
    EXPECT_FALSE(std::filesystem::exists(scratchFolder));
    EXPECT_EQ(engine::DataFolder::Path(), folder_);
    EXPECT_EQ(engine::Preferences::GetFloat(PrefKeys::para), 7.0f);
    EXPECT_FALSE(std::filesystem::exists(File("Player.json")));
    // A second one is as fresh as the first: nothing of the last battle is left over.
    ScratchSave again("test");
    EXPECT_EQ(engine::Preferences::GetFloat(PrefKeys::para), 2500.0f);
    EXPECT_EQ(SaveData::ReadPlayer(), PlayerModel::FirstRun());
}

}  // namespace
