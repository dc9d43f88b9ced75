/*
 * Checks that a weapon or projectile kind can be added through content files alone, and that
 * broken kind files are reported by name. ContentWithNewKind builds a changed copy of the shipped
 * content; NewKindBattleTest fights a battle on it inside the test process, while the
 * NewKindContentTest cases pass its folder to the program on the command line. The last two tests
 * write small content roots of their own, one for KindCatalog::Read and one for each broken case
 * of the content check. The content root and the resource cache are global, so whoever switches
 * them also has to put them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iterator>
#include <nlohmann/json.hpp>

#include "BattleFixture.h"
#include "app/RunProgram.h"
#include "battle/EnemyWeapon.h"
#include "battle/KindCatalog.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ContentCheck.h"
#include "engine/core/Resources.h"
#include "engine/platform/Files.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// The shipped content copied to a temporary folder with the files of tests/data/kinds laid over it: an
// enemy weapon of a new kind (dusman_silah15, "SilahDeneme") firing a projectile of a new kind
// ("DusmanMermiDeneme", power 7.25). Level 1's enemy carries the new weapon.
class ContentWithNewKind {
  public:
    // Copies from whatever content root is set at this moment, so it must run before a test points
    // the root elsewhere. canonical throws if that root does not exist.
    ContentWithNewKind() {
        const fs::path shipped = fs::canonical(engine::Content::Root());
        fs::copy(shipped, root(), fs::copy_options::recursive);
        // The overlay comes second so that its files win. Without overwrite_existing the copy
        // would throw on a file that the shipped content already has.
        fs::copy(fs::path(VOLKARAN_TEST_DIR) / "data/kinds", root(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        json levels = Read("resources/json/LevelsData.json");
        json& first = levels["Levels"][0];
        // KatSayisi is the index of the last floor and not a count, hence the <=: with 0 the loop
        // still runs once and arms slot 0.
        for (int slot = 0; slot <= first["KatSayisi"].get<int>(); ++slot) first["Silahlar"][slot] = 15;
        Write("resources/json/LevelsData.json", levels);
    }
    const std::string& root() const { return folder_.path(); }
    // Does not throw on bad input: a missing file gives a null document, and text that does not
    // parse gives a discarded one, because the false turns parse exceptions off.
    json Read(const std::string& file) const {
        auto text = engine::Files::ReadAll(folder_.File(file));
        return text ? json::parse(*text, nullptr, false) : json();
    }
    bool Write(const std::string& file, const json& document) const {
        return engine::Files::WriteAtomic(folder_.File(file), document.dump(1));
    }
    static constexpr const char* kWeapon = "resources/dusman/silahlar/dusman_silah15.json";

  private:
    engine::testing::TempFolder folder_;
};

// A battle over the copied content: its kinds are registered before the battle's scene loads.
class NewKindBattleTest : public BattleFixture {
  protected:
    // The root is switched and the cache emptied before the base set-up, which reads the content;
    // with the old cache, resources of the shipped folder could still be handed out.
    void SetUp() override {
        previousRoot_ = engine::Content::Root();
        engine::Content::SetRoot(content_.root());
        engine::Resources::ClearCache();
        BattleFixture::SetUp();
    }
    // The battle is taken down while its content root is still in place. Only then does the old
    // root return, and the cache is emptied so that later tests in this process do not get
    // resources from the copy.
    void TearDown() override {
        BattleFixture::TearDown();
        engine::Content::SetRoot(previousRoot_);
        engine::Resources::ClearCache();
    }
    // The floor's first child is the mount and the mount's first child is the weapon. Gives null
    // for a missing floor, an empty mount or an object without an EnemyWeapon component.
    EnemyWeapon* EnemyWeaponOf(engine::GameObject* floor) const {
        if (!floor) return nullptr;
        engine::Transform* mount = floor->transform()->GetChild(0);
        return mount->childCount() ? mount->GetChild(0)->gameObject()->GetComponent<EnemyWeapon>() : nullptr;
    }
    // Adds up the strength lost in slots 0 to 2. A slot without a floor adds nothing, so the sum
    // is the whole damage only while the floors that were hit still stand.
    float PlayerDamage() const {
        float damage = 0;
        for (int slot = 0; slot < 3; ++slot)
            if (auto* floor = PlayerFloor(slot))
                damage += floor->GetComponent<kat_deneme>()->live_strong_total -
                          floor->GetComponent<kat_deneme>()->live_strong;
        return damage;
    }

    // Built together with the test object and so before SetUp changes the root, which makes it a
    // copy of the shipped content.
    ContentWithNewKind content_;
    std::string previousRoot_;
};

TEST_F(NewKindBattleTest, AKindDefinedByOnePrefabRegistersAndFires) {
    ASSERT_NE(engine::ComponentRegistry::Find("SilahDeneme"), nullptr);
    ASSERT_NE(engine::ComponentRegistry::Find("DusmanMermiDeneme"), nullptr);
    StartBattle(kThreeFloors, 1);
    EnemyWeapon* weapon = EnemyWeaponOf(EnemyFloor(0));
    ASSERT_NE(weapon, nullptr) << "the new kind is not an enemy weapon";
    EXPECT_EQ(weapon->kind().component, "SilahDeneme");
    EXPECT_FLOAT_EQ(weapon->AtisSaniyesi, 0.9f);
    RunSeconds(4);
    // Only the new weapon fires: every hit took the new projectile's power.
    const float shots = PlayerDamage() / 7.25f;
    EXPECT_GE(shots, 2.0f);
    // A hit of any other power would show as a fraction: three hits of 7.25 make 21.75 and give 3,
    // but two of them and one of 10 make 24.5 and give about 3.38. The tolerance is for float
    // rounding.
    EXPECT_NEAR(shots, std::round(shots), 1e-3) << PlayerDamage();
}

TEST(NewKindContentTest, TheContentCheckPassesAndAHeadlessBattlePlaysIt) {
    ContentWithNewKind content;
    auto check = apptest::RunVolkaran("--content " + content.root() + " --check-content");
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_EQ(check.lastLine(), "content check: 0 errors in " + content.root());
    // The battle's save goes into a folder of its own, apart from the content copy.
    engine::testing::TempFolder data;
    auto battle =
        apptest::RunVolkaran("--content " + content.root() +
                             " --headless --autoplay --level 1 --seed 7 --offline --data-dir " + data.path());
    EXPECT_EQ(battle.status, 0) << battle.output;
    EXPECT_NE(battle.output.find("result: won"), std::string::npos) << battle.output;
}

TEST(NewKindContentTest, TheContentCheckNamesTheFileAndTheValueLeftOut) {
    ContentWithNewKind content;
    json weapon = content.Read(ContentWithNewKind::kWeapon);
    // erase returns how many keys it removed. The 1 proves that the value was there, without which
    // the expected error would say nothing about leaving it out.
    ASSERT_EQ(weapon["components"][0].erase("AtisSaniyesi"), 1u);
    ASSERT_TRUE(content.Write(ContentWithNewKind::kWeapon, weapon));
    auto check = apptest::RunVolkaran("--content " + content.root() + " --check-content");
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(check.output.find("dusman_silah15.json: /components/0: component 'SilahDeneme' needs a value "
                                "for 'AtisSaniyesi'"),
              std::string::npos)
        << check.output;
}

// The catalog reads a kind folder's prefab only up to its first component entry: where the entry stands in
// the file, what surrounds it and what breaks after it do not change what it finds.
TEST(KindCatalogTest, FindsTheKindInTheFirstComponentEntryAlone) {
    struct Case {
        const char* text;
        const char* kind;  // nullptr: the prefab defines none
        // Not looked at when kind is null, as there is no definition to compare it with.
        Side side;
    };
    // The first text has a decoy inside children and the second one inside hitSpread: only the
    // entry's own keys in the top-level components may count. F and the last case are both cut
    // off, but F's first entry is complete and is found, while the last one breaks inside its
    // first entry and defines nothing.
    const Case cases[] = {
        {R"({"children":[{"components":[{"type":"Deep","side":"enemy"}]}],"components":[{"type":"A","side":"player"}]})",
         "A", Side::Player},
        {R"({"components":[{"type":"B","hitSpread":{"type":"X","side":"enemy"},"side":"enemy"},{"type":"C"}]})",
         "B", Side::Enemy},
        {R"({"components":[{"side":"player","type":"D"}],"name":"x"})", "D", Side::Player},
        {R"({"components":[{"type":"E"}]})", "E", Side::Player},                  // no side: the folder's
        {R"({"components":[{"type":"F","side":"player"},{)", "F", Side::Player},  // broken after the entry
        {R"({"components":[]})", nullptr, Side::Player},
        {R"({"components":["G"]})", nullptr, Side::Player},
        {R"({"components":[{"type":7}]})", nullptr, Side::Player},
        {R"({"components":{"type":"H"}})", nullptr, Side::Player},
        {R"([{"components":[{"type":"I"}]}])", nullptr, Side::Player},
        {R"({"name":"x","components":[{"type":)", nullptr, Side::Player},
    };
    engine::testing::TempFolder root;
    fs::create_directories(root.File("resources/silahlar"));
    for (size_t i = 0; i < std::size(cases); ++i)
        ASSERT_TRUE(engine::Files::WriteAtomic(
            root.File("resources/silahlar/k" + std::to_string(i) + ".json"), cases[i].text));
    // The root is shared by the whole process, so it is put back right after the read, before a
    // failed ASSERT below could leave the test with it changed.
    const std::string previousRoot = engine::Content::Root();
    engine::Content::SetRoot(root.path());
    const KindCatalog catalog = KindCatalog::Read();
    engine::Content::SetRoot(previousRoot);
    for (size_t i = 0; i < std::size(cases); ++i) {
        // A definition is looked up by its path under resources, without the .json ending.
        const KindCatalog::Definition* found = catalog.DefinedBy("silahlar/k" + std::to_string(i));
        if (!cases[i].kind) {
            EXPECT_EQ(found, nullptr) << cases[i].text;
            continue;
        }
        ASSERT_NE(found, nullptr) << cases[i].text;
        EXPECT_EQ(found->component, cases[i].kind);
        EXPECT_EQ(found->family, KindCatalog::Family::Weapon);
        EXPECT_EQ(found->side, cases[i].side) << cases[i].text;
    }
}

// Kind folders that break the rules, each in a root of its own: the content check names the file and
// what is wrong. Shipped kind names are used, so nothing new needs registering.
TEST(KindCheckTest, NamesEveryBrokenKindFolderPrefab) {
    // No fixture is used here, so the test registers the components itself before the content
    // check runs.
    RegisterBattleComponents();
    const json playerGun = {{"type", "BenSilah0"}, {"side", "player"},
                            {"AtisSaniyesi", 1},   {"projectile", "mermiler/mermi0"},
                            {"bodyTrigger", ""},   {"alsoProjectileAnim", false},
                            {"aimRaise", 0},       {"muzzleFlash", ""},
                            {"flashRaise", 0},     {"flashOnMuzzle", false}};
    // The braces become a JSON object because every element is a pair that starts with a string.
    // The {0, 0} of hitSpread starts with a number and so becomes an array.
    const json playerShot = {{"type", "BenMermi0"}, {"side", "player"},  {"power", 10},
                             {"faster", 1000},      {"lobbed", false},   {"fixedSpeed", 0},
                             {"lifetime", 3},       {"launchSound", ""}, {"hitEffect", ""},
                             {"hitSpread", {0, 0}}, {"exactHit", false}, {"shakes", false}};
    // Takes the entry by value, so the sound playerGun and playerShot stay unchanged and calls can
    // be nested to change two fields.
    auto with = [](json entry, const char* field, json value) {
        entry[field] = std::move(value);
        return entry;
    };
    auto prefab = [](const json& entry) {
        json document = {{"name", "x"}};
        // json::array is spelled out because plain braces around a single json value can be taken
        // as a copy of that value instead of an array of one.
        document["components"] = json::array({entry});
        return document;
    };
    struct Case {
        const char* file;
        json document;
        // A JSON pointer into the document. It has to match the reported place exactly, while
        // message may be just a part of the reported text.
        const char* place;
        const char* message;
    };
    const Case cases[] = {
        {"silahlar/silah0", prefab(with(playerGun, "side", "blue")), "/components/0/side",
         "expected \"player\" or \"enemy\""},
        {"dusman/silahlar/dusman_silah0", prefab(playerGun), "/components/0/side",
         "side \"player\" in dusman/silahlar/, the folder of the enemy weapons"},
        {"mermiler/mermi0", json{{"name", "x"}}, "/components", "names its projectile kind with its first"},
        {"mermiler/mermi_iki", prefab(with(playerShot, "type", "BenSilah0")), "/components/0",
         "kind 'BenSilah0' is the player weapon of silahlar/silah0; here it is the player projectile"},
        {"silahlar/silah0", prefab(with(playerGun, "projectile", "mermiler/yok")), "/components/0/projectile",
         "'mermiler/yok' is no projectile prefab"},
        {"silahlar/silah0", prefab(with(playerGun, "projectile", "dusman/mermiler/dusman_mermi0")),
         "/components/0/projectile", "'dusman/mermiler/dusman_mermi0' is a projectile of the enemy side"},
        {"silahlar/silah0", prefab(with(playerGun, "muzzleFlash", "efekler/yok")),
         "/components/0/muzzleFlash", "no prefab 'efekler/yok'"},
        {"mermiler/mermi0", prefab(with(playerShot, "hitEffect", "efekler/yok")), "/components/0/hitEffect",
         "no prefab 'efekler/yok'"},
        {"mermiler/mermi0", prefab(with(playerShot, "lobbed", true)), "/components/0",
         "component 'BenMermi0' is lobbed and needs a value for 'spead'"},
    };
    for (const Case& c : cases) {
        engine::testing::TempFolder root;
        // The ASSERT leaves only this lambda: a failed write fails the test, but the loop goes on
        // with the case.
        auto put = [&](const std::string& file, const json& document) {
            fs::create_directories(fs::path(root.File("resources/" + file)).parent_path());
            ASSERT_TRUE(
                engine::Files::WriteAtomic(root.File("resources/" + file + ".json"), document.dump()));
        };
        // A sound root around the case: a gun, its shot and an enemy shot.
        put("silahlar/silah0", prefab(playerGun));
        put("mermiler/mermi0", prefab(playerShot));
        put("dusman/mermiler/dusman_mermi0",
            prefab(with(with(playerShot, "type", "DusmanMermi0"), "side", "enemy")));
        // Written last, so a case for silah0 or mermi0 replaces the sound file of that name. A
        // case under another name, such as mermi_iki, stands beside the sound files.
        put(c.file, c.document);
        const engine::ContentErrors errors = engine::ContentCheck::Run(root.path());
        const std::string where = root.File("resources/" + std::string(c.file) + ".json: ") + c.place;
        bool named = false;
        // One matching entry is enough; further errors that the broken file sets off do not fail
        // the case. If none matches, all of them are listed below.
        for (const auto& e : errors.entries())
            named = named || (e.where == where && e.message.find(c.message) != std::string::npos);
        EXPECT_TRUE(named) << c.file << " " << c.message;
        if (!named)
            for (const auto& e : errors.entries()) ADD_FAILURE() << "  got " << e.where << ": " << e.message;
    }
}

}  // namespace
