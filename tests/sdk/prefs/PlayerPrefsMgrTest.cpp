/*
 * Exercises the per-account preference layer through its static calls while reading the raw engine
 * store beside it, so that a stored key can be checked as the plain name followed by a suffix. The
 * suffix comes from an account source, a callback that the fixture points at a string the tests
 * may change in mid-run. The registries of keys written in this run are static as well, so the
 * fixture clears them before and after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "sdk/prefs/PlayerPrefsMgr.h"
#include "support/FreshDataFolder.h"
#include "support/LoggedErrors.h"

using engine::Preferences;
using UserLogin::PlayerPrefsMgr;

class PlayerPrefsMgrTest : public ::testing::Test {
  protected:
    // A failed assertion here keeps the test body from running, so no test goes on without a data
    // folder.
    void SetUp() override {
        ASSERT_FALSE(data_.path().empty());
        PlayerPrefsMgr::ForgetWrittenKeys();
        // The callback reads account_ at the time of each call, so a test switches accounts by
        // assigning the string.
        PlayerPrefsMgr::SetAccountSource([this] { return account_; });
    }
    void TearDown() override {
        // The callback holds the fixture's this pointer, so it has to be withdrawn before the
        // fixture is destroyed.
        PlayerPrefsMgr::SetAccountSource(nullptr);
        PlayerPrefsMgr::ForgetWrittenKeys();
        engine::Application::ClearRequests();
    }

    testsupport::FreshDataFolder data_;
    std::string account_;
};

TEST_F(PlayerPrefsMgrTest, KeysAreSuffixedWithTheAccountOrTheGuestName) {
    const std::vector<std::pair<std::string, std::string>> cases = {{"", "userY"},
                                                                    {"ali@example.com", "ali@example.com"}};
    for (const auto& [account, suffix] : cases) {
        account_ = account;
        PlayerPrefsMgr::SetInt("i", 4);
        PlayerPrefsMgr::SetFloat("f", 1.5f);
        PlayerPrefsMgr::SetString("s", "t");
        EXPECT_EQ(Preferences::GetInt("i" + suffix), 4);
        EXPECT_EQ(Preferences::GetFloat("f" + suffix), 1.5f);
        EXPECT_EQ(Preferences::GetString("s" + suffix), "t");
        EXPECT_TRUE(PlayerPrefsMgr::HasKey("i"));
        EXPECT_EQ(PlayerPrefsMgr::GetInt("missing", 9), 9);
    }
    PlayerPrefsMgr::SetAccountSource(nullptr);
    EXPECT_EQ(PlayerPrefsMgr::Suffix(), "userY");
}

TEST_F(PlayerPrefsMgrTest, TheRegistriesKeepTheFirstValueWrittenThisRun) {
    PlayerPrefsMgr::SetInt("n", 1);
    PlayerPrefsMgr::SetInt("n", 2);
    PlayerPrefsMgr::SetString("s", "a");
    PlayerPrefsMgr::SetString("s", "b");
    EXPECT_EQ(PlayerPrefsMgr::WrittenInts().at("n"), 1);
    EXPECT_EQ(PlayerPrefsMgr::WrittenStrings().at("s"), "a");
    // The registry still says 1 while the store says 2: an entry shows that the key was written,
    // not its present value.
    EXPECT_EQ(PlayerPrefsMgr::GetInt("n"), 2);
}

TEST_F(PlayerPrefsMgrTest, SignInMovesOnlyThisRunsGuestKeys) {
    // Written past the manager, so no registry knows this key and the sign-in leaves it under the
    // guest suffix.
    Preferences::SetInt("olduserY", 7);  // written by an earlier run
    PlayerPrefsMgr::SetInt("coins", 12);
    PlayerPrefsMgr::SetFloat("ratio", 0.25f);
    PlayerPrefsMgr::SetString("name", "guest");
    account_ = "veli@example.com";
    PlayerPrefsMgr::SignInSuccessUpdateKey();
    EXPECT_EQ(PlayerPrefsMgr::GetInt("coins"), 12);
    EXPECT_EQ(PlayerPrefsMgr::GetFloat("ratio"), 0.25f);
    EXPECT_EQ(PlayerPrefsMgr::GetString("name"), "guest");
    for (const char* key : {"coinsuserY", "ratiouserY", "nameuserY"})
        EXPECT_FALSE(Preferences::HasKey(key)) << key;
    EXPECT_EQ(Preferences::GetInt("olduserY"), 7);
    EXPECT_FALSE(PlayerPrefsMgr::HasKey("old"));
}

TEST_F(PlayerPrefsMgrTest, SignInWithoutAnAccountLosesNothing) {
    PlayerPrefsMgr::SetInt("coins", 12);
    // With no account the old and the new name are both "coinsuserY", so writing the new key and
    // then deleting the old one would lose the value.
    PlayerPrefsMgr::SignInSuccessUpdateKey();
    EXPECT_EQ(Preferences::GetInt("coinsuserY"), 12);
}

TEST_F(PlayerPrefsMgrTest, DeleteKeyForgetsAndRemovesTheKey) {
    account_ = "a@b.c";
    PlayerPrefsMgr::SetInt("k", 1);
    PlayerPrefsMgr::SetString("k", "x");
    PlayerPrefsMgr::DeleteKey("k");
    EXPECT_FALSE(PlayerPrefsMgr::HasKey("k"));
    EXPECT_EQ(PlayerPrefsMgr::WrittenInts().count("k"), 0u);
    EXPECT_EQ(PlayerPrefsMgr::WrittenStrings().count("k"), 0u);
}

TEST_F(PlayerPrefsMgrTest, DeleteAccountWipesEverythingAndQuits) {
    account_ = "a@b.c";
    PlayerPrefsMgr::SetInt("k", 1);
    Preferences::SetString("other", "x");
    PlayerPrefsMgr::DeleteAccount("a@b.c");
    EXPECT_FALSE(Preferences::HasKey("ka@b.c"));
    EXPECT_FALSE(Preferences::HasKey("other"));
    EXPECT_TRUE(engine::Application::QuitRequested());
}
