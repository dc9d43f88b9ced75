/*
 * Holds the shipped battle content against the code that uses it, then tests the checks
 * themselves. The first half runs the content check over the shipped tree and instantiates every
 * floor, every weapon and the shot each weapon names. The second half feeds the checks prefabs
 * with a value removed and faulty level lists, and expects the message to name the fault. Tests
 * that load or check prefabs register the battle components first, because a prefab refers to its
 * components by type name.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "battle/BattleComponents.h"
#include "battle/DusmanKuesiniDondurEkKod.h"
#include "battle/EnemyWeapon.h"
#include "battle/LevelListCheck.h"
#include "battle/PlayerWeapon.h"
#include "battle/Projectile.h"
#include "battle/dusman_kat_deneme.h"
#include "battle/kat_deneme.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Content.h"
#include "engine/core/ContentCheck.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/TempFolder.h"

namespace {

// The content check covers the whole content root, so its errors are filtered by path fragment.
// "/katlar/" matches the player's folder and also "dusman/katlar/", so one fragment serves both
// sides.
bool IsBattleContent(const std::string& where) {
    for (const char* part : {"/katlar/", "/silahlar/", "/mermiler/", "/patlama/", "/efekler/", "kulepuan",
                             "LevelsData", "scenes/level.json"})
        if (where.find(part) != std::string::npos) return true;
    return false;
}

TEST(BattleContentTest, EveryBattleResourceLoadsCleanly) {
    RegisterBattleComponents();
    engine::World world;
    engine::ContentErrors errors = engine::ContentCheck::Run(engine::Content::Root());
    for (const auto& e : errors.entries())
        EXPECT_FALSE(IsBattleContent(e.where)) << e.where << ": " << e.message;
}

// Every id the level list and the shop may name has its resource, carrying the right component, and
// the strengths rise with the floor type.
TEST(BattleContentTest, IdsNameResourcesOfRisingStrength) {
    RegisterBattleComponents();
    engine::World world;
    // Starting at zero makes the first floor prove a positive strength, and the strict comparison
    // below rejects two neighbouring types of equal strength.
    float lastPlayer = 0, lastEnemy = 0;
    for (int id = 0; id <= 9; ++id) {
        auto* player =
            engine::Object::Instantiate(engine::Resources::Load("katlar/kat" + std::to_string(id)));
        auto* enemy = engine::Object::Instantiate(
            engine::Resources::Load("dusman/katlar/dusman_kat" + std::to_string(id)));
        ASSERT_TRUE(player && enemy) << id;
        float p = player->GetComponent<kat_deneme>()->live_strong;
        float e = enemy->GetComponent<dusman_kat_deneme>()->live_strong;
        EXPECT_GT(p, lastPlayer) << id;
        EXPECT_GT(e, lastEnemy) << id;
        // The tag tells the sides apart, so a prefab with the right component but the wrong tag
        // still fails.
        EXPECT_EQ(player->tag(), "Ben");
        EXPECT_EQ(enemy->tag(), "Dusman");
        lastPlayer = p;
        lastEnemy = e;
    }
    for (int id = 0; id <= 13; ++id) {
        auto* w = engine::Object::Instantiate(engine::Resources::Load("silahlar/silah" + std::to_string(id)));
        ASSERT_TRUE(w) << id;
        auto* weapon = w->GetComponent<PlayerWeapon>();
        ASSERT_TRUE(weapon) << id;
        // The shot's resource path is a value of the weapon's kind, so loading it here catches a
        // path that leads nowhere before a battle fires it.
        auto* shot = engine::Object::Instantiate(engine::Resources::Load(weapon->kind().projectile));
        ASSERT_TRUE(shot && shot->GetComponent<Projectile>()) << weapon->kind().projectile;
        EXPECT_EQ(shot->tag(), "Mermi");
    }
    // Enemy weapon ids go one further than the player's. The first id without a resource is 15,
    // which the level list test below relies on.
    for (int id = 0; id <= 14; ++id) {
        auto* w = engine::Object::Instantiate(
            engine::Resources::Load("dusman/silahlar/dusman_silah" + std::to_string(id)));
        ASSERT_TRUE(w) << id;
        auto* weapon = w->GetComponent<EnemyWeapon>();
        ASSERT_TRUE(weapon) << id;
        // The scene tests stop enemy weapons through this component; a weapon without it would
        // keep firing in them.
        EXPECT_TRUE(w->GetComponent<DusmanKuesiniDondurEkKod>()) << id;
        auto* shot = engine::Object::Instantiate(engine::Resources::Load(weapon->kind().projectile));
        ASSERT_TRUE(shot && shot->GetComponent<Projectile>()) << weapon->kind().projectile;
        EXPECT_EQ(shot->tag(), "Mermi_Dusman");
        // The second ice gun fires the same ice bullet as the first.
        if (weapon->kind().component == std::string_view("Silah6")) {
            EXPECT_EQ(shot->GetComponent<Projectile>()->kind().component, "DusmanMermiBuz");
        }
    }
}

// A shipped prefab of each family with one of its kind's values left out: the content check names the
// prefab and the value, for every value the kind needs.
TEST(BattleContentTest, TheCheckReportsAKindMissingAValue) {
    RegisterBattleComponents();
    // One prefab from each family: player weapon, enemy weapon, player shot, enemy shot and floor.
    for (const char* shipped : {"silahlar/silah0", "dusman/silahlar/dusman_silah6", "mermiler/mermi_bumerang",
                                "dusman/mermiler/dusman_mermi_mavitop", "katlar/kat3"}) {
        auto text = engine::Files::ReadAll(engine::Content::ResourcesRoot() + "/" + shipped + ".json");
        ASSERT_TRUE(text) << shipped;
        const nlohmann::json prefab = nlohmann::json::parse(*text);
        // The component under test has to be the first in the prefab's list, since both the type
        // and the erased value are taken from entry 0.
        const std::string type = prefab["components"][0]["type"];
        const auto* info = engine::ComponentRegistry::Find(type);
        ASSERT_TRUE(info) << type;
        // With no required values the loop below would run zero times and the test would pass
        // without checking anything.
        ASSERT_FALSE(info->required.empty()) << type;
        for (const std::string& value : info->required) {
            // A new folder for each value keeps every run to a single broken prefab with a single
            // value missing.
            engine::testing::TempFolder root;
            nlohmann::json broken = prefab;
            // erase returns how many keys it removed; 0 means the shipped prefab never had the
            // value, so removing it would show nothing.
            ASSERT_EQ(broken["components"][0].erase(value), 1u) << shipped << " lacks " << value;
            std::filesystem::create_directories(root.File("resources/kinds"));
            ASSERT_TRUE(engine::Files::WriteAtomic(root.File("resources/kinds/broken.json"), broken.dump()));
            engine::ContentErrors errors = engine::ContentCheck::Run(root.path());
            std::string wanted = "component '" + type + "' needs a value for '" + value + "'";
            // The temporary root holds nothing but this prefab and may draw other errors too, so
            // the wanted message is searched for instead of counting entries.
            bool named = false;
            for (const auto& e : errors.entries())
                named =
                    named || (e.where.find("kinds/broken.json") != std::string::npos && e.message == wanted);
            EXPECT_TRUE(named) << shipped << " without " << value;
        }
    }
}

TEST(BattleContentTest, TheLevelListCheckNamesWhatIsWrong) {
    struct Case {
        const char* levels;
        const char* message;
    };
    // Each list breaks one rule. KatSayisi is the index of the top slot, not a count, so with six
    // slots it runs from 0 to 5 and 6 is refused.
    const Case cases[] = {
        {R"({"Levels":[{"KatSayisi":6,"Katlar":[0,0,0,0,0,0],"Silahlar":[0,0,0,0,0,0]}]})", "not a top slot"},
        {R"({"Levels":[{"KatSayisi":1,"Katlar":[0,0],"Silahlar":[0,0]}]})", "six entries"},
        {R"({"Levels":[{"KatSayisi":1,"Katlar":[0,42,-1,-1,-1,-1],"Silahlar":[0,0,-1,-1,-1,-1]}]})",
         "dusman_kat42"},
        {R"({"Levels":[{"KatSayisi":0,"Katlar":[0,-1,-1,-1,-1,-1],"Silahlar":[15,-1,-1,-1,-1,-1]}]})",
         "dusman_silah15"},
        {R"({"Levels":[]})", "empty"},
        {R"({"Levels":[{"KatSayisi":"x"}]})", "not a level list"},
    };
    for (const Case& c : cases) {
        engine::ContentErrors errors;
        errors.SetQuiet(true);
        LevelListCheck::Validate("LevelsData.json", nlohmann::json::parse(c.levels), errors);
        // Exactly one error: a fault must not set off follow-up messages about the same list.
        ASSERT_EQ(errors.size(), 1u) << c.levels;
        EXPECT_NE(errors.entries()[0].message.find(c.message), std::string::npos)
            << errors.entries()[0].message;
    }
    nlohmann::json tooMany = {{"Levels", nlohmann::json::array()}};
    // Every level here is valid by itself, so the size is the only thing left to report. The
    // single error names the file and not one of the levels.
    for (int i = 0; i < 100000; ++i)
        tooMany["Levels"].push_back(
            {{"KatSayisi", 0}, {"Katlar", {0, -1, -1, -1, -1, -1}}, {"Silahlar", {0, -1, -1, -1, -1, -1}}});
    engine::ContentErrors errors;
    errors.SetQuiet(true);
    LevelListCheck::Validate("LevelsData.json", tooMany, errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.entries()[0].where, "LevelsData.json");
    EXPECT_EQ(errors.entries()[0].message,
              "the level list holds 100000 levels, more than the 1000 a level list may hold");
}

}  // namespace
