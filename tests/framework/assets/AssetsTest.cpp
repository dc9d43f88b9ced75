/*
 * Checks how the framework picks and loads its data: the choice between a built-in and an A/B
 * game-core record, UI packages and text resources, typed JSON records, and files of a folder
 * looked up by partial path. The game-core tests replace the preference store with in-memory maps,
 * so they can seed keys and read back what was stored. The manager, the loader and the package
 * list are reached through static calls, so tests reset what they share. Expected failures are
 * caught with a log capture and checked through empty results or fallbacks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/fui/UIPackage.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/TempFolder.h"
#include "framework/assets/AssetObjectGroup.h"
#include "framework/assets/LoadManager.h"
#include "framework/assets/SGameCoreAbManager.h"
#include "framework/assets/SJsonMeta.h"
#include "support/LoggedErrors.h"

namespace {
using engine::LogCapture;

// A game-core record as games define it.
struct CoreConfig : ISGameCoreVersion {
    // The coins field takes no part in choosing a record; the tests give each record a different
    // amount to see which one won.
    int version = 0, subVersion = 0, minSubVersion = 0, coins = 0;
    int32_t GetVersion() const override { return version; }
    int32_t GetSubVersion() const override { return subVersion; }
    int32_t GetMinSubVersion() const override { return minSubVersion; }
};
// The JSON library finds this function by argument-dependent lookup, so it has to stay in the
// namespace of CoreConfig. The at() calls throw when version or subVersion is missing, while the
// other two fields fall back to 0.
void from_json(const nlohmann::json& j, CoreConfig& c) {
    c.version = j.at("version").get<int>();
    c.subVersion = j.at("subVersion").get<int>();
    c.minSubVersion = j.value("minSubVersion", 0);
    c.coins = j.value("coins", 0);
}
CoreConfig Core(int version, int sub, int minSub = 0, int coins = 0) {
    CoreConfig c;
    c.version = version, c.subVersion = sub, c.minSubVersion = minSub, c.coins = coins;
    return c;
}
// Builds an A/B record in the form the manager reads: JSON text wrapped in Base64.
std::string AbText(int version, int sub, int minSub, int coins) {
    return engine::Crypto::Base64Encode(nlohmann::json{
        {"version", version},
        {"subVersion", sub},
        {"minSubVersion", minSub},
        {"coins", coins}}.dump());
}

// The preference store the account layer would install, kept in memory here.
class GameCoreAb : public ::testing::Test {
  protected:
    void SetUp() override {
        SGameCoreAbManager::Store store;
        store.getString = [this](const std::string& k) { return strings[k]; };
        store.setString = [this](const std::string& k, const std::string& v) { strings[k] = v; };
        // Looks the key up with count first, so a missing key returns the caller's default and is
        // not added to the map.
        store.getInt = [this](const std::string& k, int d) { return ints.count(k) ? ints[k] : d; };
        store.setInt = [this](const std::string& k, int v) { ints[k] = v; };
        store.save = [this] { ++saves; };
        SGameCoreAbManager::SetStore(store);
    }
    // The store's lambdas hold a pointer to this fixture, so the manager must let go of them
    // before the maps are destroyed.
    void TearDown() override { SGameCoreAbManager::SetStore({}); }
    std::map<std::string, std::string> strings;
    std::map<std::string, int> ints;
    int saves = 0;
};

TEST_F(GameCoreAb, VersionStampIsWrittenOnce) {
    EXPECT_EQ(SGameCoreAbManager::GetGameCoreVersion(), 0);
    SGameCoreAbManager::SaveGameCoreVersion(Core(4, 0));
    // The second save is ignored: the stamp stays at 4, the first version written.
    SGameCoreAbManager::SaveGameCoreVersion(Core(7, 0));
    EXPECT_EQ(SGameCoreAbManager::GetGameCoreVersion(), 4);
}

TEST_F(GameCoreAb, AnAbConfigurationIsAcceptedOnlyInsideItsSubVersionWindow) {
    struct Case {
        int builtInSub;
        bool accepted;
    };
    // Same version as the stored play version, sub-version 5, minimum sub-version 2.
    for (Case c : {Case{3, true}, Case{5, false}, Case{1, false}, Case{2, true}, Case{4, true}}) {
        // Starts each case without the record that an accepted case before it stored.
        strings.clear();
        ints = {{"PlayCoreDataVersion", 9}};
        std::string origin;
        // The built-in sub-version must be at least the record's minimum 2 and below its own 5. So
        // 2, 3 and 4 take the A/B record with 77 coins, 1 is too old for it, and 5 already has
        // what it offers.
        const CoreConfig result = SGameCoreAbManager::UpdateAbGameCoreData(Core(9, c.builtInSub, 0, 1),
                                                                           AbText(9, 5, 2, 77), origin);
        EXPECT_EQ(result.coins == 77, c.accepted) << c.builtInSub;
        // Only an accepted record is written to the store, and only then is origin filled.
        EXPECT_EQ(!strings["AbGameCoreData"].empty(), c.accepted) << c.builtInSub;
        EXPECT_EQ(origin.empty(), !c.accepted) << c.builtInSub;
    }
    ints = {{"PlayCoreDataVersion", 8}};  // an A/B record for another version than the player's
    std::string origin;
    // Sub-version 3 lies inside the window, so the stored 8 against the record's 9 is the sole
    // reason for refusal.
    EXPECT_EQ(SGameCoreAbManager::UpdateAbGameCoreData(Core(9, 3), AbText(9, 5, 2, 77), origin).coins, 0);
    ints.clear();  // no stamp yet: the record's own version is taken for the decision
    EXPECT_EQ(SGameCoreAbManager::UpdateAbGameCoreData(Core(9, 3), AbText(9, 5, 2, 77), origin).coins, 77);
}

TEST_F(GameCoreAb, BrokenOrEmptyInputKeepsTheBuiltInConfiguration) {
    LogCapture log;
    std::string origin;
    // The three inputs fail at successive stages: no text at all, text that is not Base64, and
    // valid Base64 around broken JSON. Each leaves the built-in 5 coins in place.
    EXPECT_EQ(SGameCoreAbManager::UpdateAbGameCoreData(Core(1, 1, 0, 5), "", origin).coins, 5);
    EXPECT_EQ(SGameCoreAbManager::UpdateAbGameCoreData(Core(1, 1, 0, 5), "!!not base64!!", origin).coins, 5);
    EXPECT_EQ(SGameCoreAbManager::UpdateAbGameCoreData(Core(1, 1, 0, 5),
                                                       engine::Crypto::Base64Encode("{broken"), origin)
                  .coins,
              5);
    EXPECT_TRUE(log.Contains("GameCoreAbManager"));
    // UpdateFromAb fetches the text from this source instead of taking it as an argument. Built-in
    // sub-version 1 lies between 0 and 3, so the record is accepted.
    SGameCoreAbManager::SetAbValueSource([] { return AbText(1, 3, 0, 42); });
    EXPECT_EQ(SGameCoreAbManager::UpdateFromAb(Core(1, 1), origin).coins, 42);
    // The source is set through a static call and would otherwise stay in place for later tests.
    SGameCoreAbManager::SetAbValueSource(nullptr);
}

TEST_F(GameCoreAb, StoredConfigurationIsUsedWhileItStillApplies) {
    std::string origin;
    EXPECT_EQ(SGameCoreAbManager::LoadFromAbGameCoreData(Core(2, 1, 0, 5), origin).coins,
              5);  // nothing stored
    // The stored record applies to built-in sub-versions from 1 up to 3. The last check passes a
    // built-in sub-version of 0, below that minimum, and still gets 60, so the window does not
    // decide once the built-in version differs from the player's.
    strings["AbGameCoreData"] = AbText(2, 4, 1, 60);
    ints["PlayCoreDataVersion"] = 2;
    EXPECT_EQ(SGameCoreAbManager::LoadFromAbGameCoreData(Core(2, 1, 0, 5), origin).coins, 60);
    EXPECT_FALSE(origin.empty());
    EXPECT_EQ(SGameCoreAbManager::LoadFromAbGameCoreData(Core(2, 4, 0, 5), origin).coins,
              5);  // built-in caught up
    // The shipped configuration moved on while the player still plays version 2: keep the stored one.
    EXPECT_EQ(SGameCoreAbManager::LoadFromAbGameCoreData(Core(3, 0, 0, 5), origin).coins, 60);
}

TEST(LoadManagerTest, PackagesRegisterOnceAndTextsLoadByPath) {
    engine::fui::UIPackage::RemoveAllPackages();
    engine::fui::UIPackage* first = LoadManager::AddFuiPackage("FrameworkDemo");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(LoadManager::AddFuiPackage("FrameworkDemo"), first);
    // The bundle name makes no difference here: the package name alone finds the one already
    // registered.
    EXPECT_EQ(LoadManager::AddFuiPackage("anyBundle", "FrameworkDemo"), first);
    EXPECT_EQ(engine::fui::UIPackage::GetPackages().size(), 1u);
    {
        LogCapture quiet;
        EXPECT_EQ(LoadManager::AddFuiPackage("NoSuchPackage"), nullptr);
    }
    engine::fui::UIPackage::RemoveAllPackages();

    EXPECT_TRUE(LoadManager::LoadText("json/LevelsData").has_value());
    EXPECT_FALSE(LoadManager::LoadText("../CMakeLists").has_value());  // stays inside the resources
    EXPECT_FALSE(LoadManager::LoadText("/etc/passwd").has_value());
    const std::vector<std::string> floors = LoadManager::LoadAll("katlar");
    ASSERT_FALSE(floors.empty());
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(floors.front().rfind("katlar/", 0), 0u);
}

TEST(SJsonMetaTest, LoadsTypedRecordsAndReportsMissingFiles) {
    LogCapture log;
    EXPECT_FALSE(SJsonMeta::Load<nlohmann::json>("json/NoSuchFile").has_value());
    EXPECT_TRUE(log.Contains("Not Found Json File:json/NoSuchFile"));
    // The old value shows that a failed load clears origin rather than leaving it untouched.
    std::string origin = "stale";
    EXPECT_FALSE(SJsonMeta::LoadOrigin<nlohmann::json>("json/NoSuchFile", origin).has_value());
    EXPECT_EQ(origin, "");
    EXPECT_TRUE(SJsonMeta::LoadOrigin<nlohmann::json>("json/LevelsData", origin).has_value());
    EXPECT_FALSE(origin.empty());
    auto core = SJsonMeta::LoadData<CoreConfig>(R"({"version": 3, "subVersion": 2})");
    ASSERT_TRUE(core.has_value());
    EXPECT_EQ(core->GetSubVersion(), 2);
    // Reading a string as an int throws inside from_json; LoadData turns that into an empty
    // result.
    EXPECT_FALSE(SJsonMeta::LoadData<CoreConfig>(R"({"version": "three"})").has_value());
}

TEST(AssetObjectGroupTest, EveryPartialPathOfAPathInOrder) {
    // Paths grow from the file name upwards, each with its extension and then without it. A name
    // that has no extension appears once, and passing true leaves out the leading assets folder.
    EXPECT_EQ(AssetObjectGroup::GetAllFileNamePath("a/b/c.png", false),
              (std::vector<std::string>{"c.png", "c", "b/c.png", "b/c", "a/b/c.png", "a/b/c"}));
    EXPECT_EQ(AssetObjectGroup::GetAllFileNamePath("assets/x/readme", true),
              (std::vector<std::string>{"readme", "x/readme"}));
    EXPECT_EQ(AssetObjectGroup::RemoveTopAssetsDirName("assets/assetsmaster/a.png"), "a.png");
    // The folder name is removed only at the start of the path, not further in.
    EXPECT_EQ(AssetObjectGroup::RemoveTopAssetsDirName("other/assets/a.png"), "other/assets/a.png");
}

TEST(AssetObjectGroupTest, AFolderGroupIsFoundUnderItsPartialPaths) {
    AssetObjectGroup group;
    const std::string name =
        group.LoadFolder(std::string(VOLKARAN_TEST_DIR) + "/framework/assets/fixture/icons_pack");
    ASSERT_EQ(name, "icons_pack");
    ASSERT_TRUE(group.HasItem(name));
    AssetObjectGroup::AssetBundleItem* item = group.GetItem(name);
    ASSERT_NE(item, nullptr);

    struct Case {
        const char* alias;
        const char* type;
        const char* expectedFullName;  // "" when nothing is found
    };
    // The name star fits both a png and a txt file, so the type decides between them; a type that
    // neither has finds nothing.
    const std::vector<Case> cases = {
        {"star.png", "", "assets/icons/star.png"},
        {"icons/star.png", "Texture2D", "assets/icons/star.png"},
        {"star", "Texture2D", "assets/icons/star.png"},
        {"star", "TextAsset", "assets/icons/star.txt"},
        {"Icons/Star", "Texture2D", "assets/icons/star.png"},  // mixed case falls back to lower case
        {"deep/panel", "", "assets/ui/deep/panel.txt"},
        {"ui/deep/panel.txt", "", "assets/ui/deep/panel.txt"},
        {"core", "TextAsset", "assets/json/core.json"},
        {"nothing", "", ""},
        {"star", "Binary", ""},
    };
    for (const Case& c : cases) {
        SAssetObjectPtr found = item->Find(c.alias, c.type);
        EXPECT_EQ(found ? found->fullName : std::string(), c.expectedFullName) << c.alias << " " << c.type;
    }
    EXPECT_EQ(item->Find("core")->bytes.find("\"coins\": 12") != std::string::npos, true);

    EXPECT_FALSE(item->assetNames.count("Icons/Star.png"));
    // HasAsset changes the item: a name matched through lower case is added to assetNames as it
    // was given. The checks before and after depend on this order.
    EXPECT_TRUE(group.HasAsset(name, "Icons/Star.png"));
    EXPECT_TRUE(item->assetNames.count("Icons/Star.png"));  // now stored under the name as given
    EXPECT_FALSE(group.HasAsset(name, "Icons/Moon.png"));
    EXPECT_EQ(item->GetObject("star", "TextAsset")->fullName, "assets/icons/star.txt");
    EXPECT_EQ(item->GetAllFileNameInDir("Icons"),
              (std::vector<std::string>{"icons/star.png", "icons/star.txt"}));

    // The item pointer came from the group, so it is not used after this call.
    group.Unload(name);
    EXPECT_FALSE(group.HasItem(name));
    // Declared before the call that logs the error, so that it is in place when the message
    // arrives.
    testsupport::ExpectLoggedError notAFolder("asset group: '/no/such/folder/here' is not a folder");
    EXPECT_EQ(group.LoadFolder("/no/such/folder/here"), "");
}

TEST(AssetObjectGroupTest, NamesThatDifferOnlyInCaseAreReported) {
    // The test needs a file system that tells Icons and icons apart; otherwise the two Star files
    // would be one.
    engine::testing::TempFolder folder;
    std::filesystem::create_directories(folder.File("pack/Icons"));
    std::filesystem::create_directories(folder.File("pack/icons"));
    for (const char* file : {"pack/Icons/Star.png", "pack/icons/star.png", "pack/icons/moon.png"})
        std::ofstream(folder.File(file)) << file;
    engine::LogCapture capture;
    AssetObjectGroup group;
    ASSERT_EQ(group.LoadFolder(folder.File("pack")), "pack");
    // One message covers the pair of star files; the folders, which also differ in case, add none
    // of their own.
    EXPECT_EQ(capture.Count("differ only in case"), 1) << capture.Text();
    EXPECT_TRUE(capture.Contains("Icons/Star.png")) << capture.Text();
    EXPECT_FALSE(capture.Contains("moon")) << "a name of its own is not reported";

    // Names given to the group directly are reported the same way.
    capture.Clear();
    group.AppendAllValidPath("pack", "ui/Panel.txt");
    group.AppendAllValidPath("pack", "ui/Panel.txt");
    EXPECT_FALSE(capture.Contains("differ only in case")) << "the same name twice is no clash";
    // Only now does a second spelling of the same path exist, so this call is the one that
    // reports.
    group.AppendAllValidPath("pack", "ui/panel.txt");
    EXPECT_TRUE(capture.Contains("'ui/Panel.txt' and 'ui/panel.txt' differ only in case")) << capture.Text();
}

}  // namespace
