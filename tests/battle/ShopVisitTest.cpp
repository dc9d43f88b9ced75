// Shop visits driven through the scene's own controls: taps on its buttons and on the tower's floors.
// They live with the battle tests because the shop shows the battle's real floors and weapons.
#include <filesystem>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "account/pay/CoinBalance.h"
#include "account/pay/ShopCoinHooks.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/Files.h"
#include "engine/platform/Localization.h"
#include "engine/render/Letterbox.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "meta/FloatText.h"
#include "meta/Satis.h"
#include "meta/ShopMenager.h"

using engine::GameObject;
using engine::Preferences;

namespace {

// Opens the shop on a tower and a balance chosen by the test and then works it by taps. The
// helpers find controls by their path under the canvas and run a few frames after each tap, so
// that its effects have taken place before the test looks at the scene, the save file or the
// coins.
class ShopVisitTest : public FreshSaveFixture {
  protected:
    void SetUp() override {
        FreshSaveFixture::SetUp();
        // A fixed size gives Press the same mapping from design to screen on every run.
        engine::Screen::SetSize(1280, 720);
        // The tests build on the bonus stocks that this first save holds: 3 of koruma and iksir,
        // so one purchase makes 4.
        SaveData::IlkKayit();
    }
    // The world and its objects go first, while the scene manager and the save that they may still
    // use are there.
    void TearDown() override {
        world_.reset();
        engine::SceneManager::Reset();
        FreshSaveFixture::TearDown();
    }

    // The tower and the coins are stored before the scene loads, because the shop takes both from
    // the save. A failed ASSERT leaves only this function, not the test that called it.
    void Open(const PlayerModel& tower, float coins) {
        SaveData::WritePlayer(tower);
        Preferences::SetFloat(PrefKeys::para, coins);
        NewWorld();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("shop"));
        // The scene's objects get two frames to start up before the shop is looked for.
        world_->RunFrames(2);
        shop_ = ShopMenager::Find();
        ASSERT_NE(shop_, nullptr);
    }

    // A control under the canvas, shown or hidden.
    GameObject* Ui(const std::string& path) {
        GameObject* canvas = GameObject::Find("Canvas");
        engine::Transform* t = canvas ? canvas->transform()->Find(path) : nullptr;
        // A wrong path fails the test here, with the path in the message. The null that follows is
        // checked by the callers, so a typing error does not end in a crash.
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject() : nullptr;
    }
    // A tap on the middle of a control, as a finger would make it.
    void Press(const std::string& path) {
        // The tap goes to a place on the screen and not to the control itself: whatever lies on
        // top there receives it. The tests of the masks depend on this when they press a covered
        // button.
        GameObject* go = Ui(path);
        if (!go) return;
        engine::Vector2 design = go->GetComponent<engine::UIRect>()->WorldRect().center();
        // WorldRect is in design coordinates, but a tap is given in screen coordinates; the
        // letterbox conversion takes the size of the screen into account.
        engine::ScriptedInput::TapScreen(
            engine::Letterbox::DesignToScreen(design, static_cast<float>(engine::Screen::width()),
                                              static_cast<float>(engine::Screen::height())));
        world_->RunFrames(3);
    }
    // Searches from the newest child back and skips objects that are being destroyed, because a
    // replaced floor can still hang under the anchor beside its successor. Gives null for an empty
    // slot.
    GameObject* Floor(int slot) {
        engine::Transform* anchor = shop_->kat_ekleme_noktasi[slot]->transform();
        for (int i = anchor->childCount() - 1; i >= 0; --i)
            if (!anchor->GetChild(i)->gameObject()->IsDestroying()) return anchor->GetChild(i)->gameObject();
        return nullptr;
    }
    // Names of the weapons standing on a floor's mount.
    std::vector<std::string> WeaponsOn(int slot) {
        // Needs a floor in the slot. Unlike Floor it skips nothing, so an old weapon left beside
        // the new one shows up as a second name and fails the comparison with a list of one.
        std::vector<std::string> names;
        engine::Transform* mount = Floor(slot)->transform()->GetChild(0);
        for (int i = 0; i < mount->childCount(); ++i)
            names.push_back(mount->GetChild(i)->gameObject()->name());
        return names;
    }
    void TapFloor(int slot) {
        GameObject* floor = Floor(slot);
        ASSERT_NE(floor, nullptr);
        engine::Vector3 p = floor->transform()->position();
        // World coordinates are used here, so no letterbox conversion is needed. The tap lands
        // half a unit to the left of the floor's position.
        engine::ScriptedInput::TapWorld({p.x - 0.5f, p.y});
        world_->RunFrames(3);
    }
    // A control without a Text gives "?" and not an empty string, since several checks expect ""
    // and would otherwise pass on the wrong control.
    std::string TextOf(const std::string& path) {
        GameObject* go = Ui(path);
        auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "?";
    }
    // Tells whether the control and its parents are active. A control that is covered by a mask
    // still counts as shown.
    bool Shown(const std::string& path) {
        GameObject* go = Ui(path);
        return go && go->activeInHierarchy();
    }
    // Reads the file itself, so the tests see what was really stored and not what the shop holds
    // in memory. A file that cannot be read gives an empty string.
    static std::string StoredPlayer() { return engine::Files::ReadAll(SaveData::PlayerPath()).value_or(""); }
    static float Coins() { return Preferences::GetFloat(PrefKeys::para); }

    // Points into the loaded scene, so it must not be used after a test has left the shop.
    ShopMenager* shop_ = nullptr;
};

const PlayerModel kFirstTower = PlayerModel::FirstRun();

TEST_F(ShopVisitTest, AVisitAddsUpgradesMountsReplacesAndBuysWithExactSavesAfterEach) {
    Open(kFirstTower, 2500);
    // The prices come from the shop's own tables, so new prices do not break the test. coins
    // repeats each payment and is compared with the stored balance after each purchase.
    const ShopTables& t = shop_->tables;
    float coins = 2500;

    Press("Orta/PanelKule/KatEkle");
    // The tower starts with two floors, so 2 is both the number it has and the slot of the new
    // one.
    coins -= *t.AddFloorPrice(2);
    // The new floor has type 0 and no weapon; -1 marks an empty place in both arrays.
    EXPECT_EQ(StoredPlayer(), R"({"KatSayisi":3,"Katlar":[0,0,0,-1,-1,-1],"Silahlar":[0,0,-1,-1,-1,-1]})");
    EXPECT_FLOAT_EQ(Coins(), coins);
    ASSERT_NE(Floor(2), nullptr);

    TapFloor(2);
    EXPECT_TRUE(shop_->kuleSecildimi);
    EXPECT_EQ(shop_->aktifKule, 2);
    EXPECT_EQ(TextOf("Orta/PanelKule/KatYukselt/Fiyat"), FloatText(*t.UpgradePrice(1)));
    Press("Orta/PanelKule/KatYukselt");
    // UpgradePrice takes the type that the floor becomes: from type 0 that is 1.
    coins -= *t.UpgradePrice(1);
    EXPECT_EQ(StoredPlayer(), R"({"KatSayisi":3,"Katlar":[0,0,1,-1,-1,-1],"Silahlar":[0,0,-1,-1,-1,-1]})");
    EXPECT_FLOAT_EQ(Coins(), coins);
    // The upgrade puts a new object in the floor's place, and the selection ends with the old one.
    // The weapon steps below therefore have to tap the floor again.
    EXPECT_FALSE(shop_->kuleSecildimi);
    EXPECT_EQ(Floor(2)->name(), "kat1");

    Press("Orta/PanelSilahBtn");
    EXPECT_TRUE(Shown("Orta/PanelSilah"));
    EXPECT_FALSE(Shown("Orta/PanelKule"));
    Press("Orta/PanelSilah/SilahMini/Mini3");
    EXPECT_EQ(shop_->secilenSilahId, 3);
    EXPECT_TRUE(Shown("Orta/PanelSilah/btnSilahAlMaske")) << "no floor is selected after the upgrade";
    TapFloor(2);
    EXPECT_FALSE(Shown("Orta/PanelSilah/btnSilahAlMaske"));
    Press("Orta/PanelSilah/SilahAl");
    coins -= *t.WeaponPrice(3);
    EXPECT_EQ(StoredPlayer(), R"({"KatSayisi":3,"Katlar":[0,0,1,-1,-1,-1],"Silahlar":[0,0,3,-1,-1,-1]})");
    EXPECT_FLOAT_EQ(Coins(), coins);
    EXPECT_EQ(WeaponsOn(2), std::vector<std::string>{"silah3"});

    // The replaced weapon goes, the full price is charged and the floor stays selected.
    Press("Orta/PanelSilah/SilahMini/Mini4");
    Press("Orta/PanelSilah/SilahAl");
    coins -= *t.WeaponPrice(4);
    EXPECT_EQ(StoredPlayer(), R"({"KatSayisi":3,"Katlar":[0,0,1,-1,-1,-1],"Silahlar":[0,0,4,-1,-1,-1]})");
    EXPECT_FLOAT_EQ(Coins(), coins);
    EXPECT_EQ(WeaponsOn(2), std::vector<std::string>{"silah4"});
    EXPECT_TRUE(shop_->kuleSecildimi);
    EXPECT_TRUE(Shown("Orta/PanelSilah/btnSilahAlMaske")) << "the floor carries the selected weapon now";

    Press("Orta/PanelBonusBtn");
    Press("Orta/PanelBonus/BonusMini/Mini1");
    Press("Orta/PanelBonus/BonusAl");
    coins -= *t.BonusPrice(1);
    // The stock was 3 before, and Mini1 stands for the bonus that BonusPrice(1) prices.
    EXPECT_FLOAT_EQ(Preferences::GetFloat(PrefKeys::iksir), 4);
    EXPECT_FLOAT_EQ(Coins(), coins);
    EXPECT_EQ(TextOf("Orta/PanelBonus/BonusMini/Mini1/Stok/BonusIksirText"), "4");
    world_->RunFor(0.6);  // the coin count ends on the new balance
    EXPECT_EQ(TextOf("UstPanel/Para"), std::to_string(static_cast<int>(coins)));
}

TEST_F(ShopVisitTest, TheHintsSayWhatTheSelectionMeansAndWhatTheUpgradeMakesOfIt) {
    // The texts are compared in English, whatever language the machine uses. The language is
    // global, so it is reset at the end of the test.
    engine::Localization::SetLanguage("en");
    // Each floor serves one case: type 0 can be upgraded, type 8 is one step below the highest and
    // type 9 is the highest. Weapon 1 on slot 1 is for the cover that says the floor already
    // carries it.
    Open({3, {0, 8, 9, -1, -1, -1}, {0, 1, -1, -1, -1, -1}}, 100000);
    const std::string hint = "Orta/PanelKule/Ipucu", result = "Orta/PanelKule/KatYukselt/Sonuc",
                      cover = "Orta/PanelSilah/btnSilahAlMaske/Not";
    EXPECT_EQ(TextOf(hint), "Tap a floor of your tower to select it.");
    EXPECT_EQ(TextOf(result), "");
    EXPECT_EQ(TextOf(cover), "Select a floor first");
    // The mini buttons name what they show.
    EXPECT_EQ(TextOf("Orta/PanelKule/KatMini/Mini3/Yazi"), "Sandstone");
    EXPECT_EQ(TextOf("Orta/PanelSilah/SilahMini/Mini12/Yazi"), "Rocket");

    TapFloor(1);
    // Slots count from 0 but the texts count from 1, so slot 1 is called floor 2.
    EXPECT_EQ(TextOf(hint), "Floor 2 selected: Gold (type 8).");
    EXPECT_EQ(TextOf(result), "Becomes Obsidian (type 9)");
    Press("Orta/PanelSilahBtn");
    Press("Orta/PanelSilah/SilahMini/Mini1");
    EXPECT_TRUE(Shown(cover));
    EXPECT_EQ(TextOf(cover), "This floor already carries it");

    // The highest type has no next one: the Max cover says so and the result line stays empty.
    TapFloor(2);
    EXPECT_EQ(TextOf(hint), "Floor 3 selected: Obsidian (type 9).");
    EXPECT_EQ(TextOf(result), "");

    // After an upgrade the selection is gone and the hints say so.
    TapFloor(0);
    // The weapon panel is still open from the steps above, and the upgrade button belongs to the
    // tower panel.
    Press("Orta/PanelKuleBtn");
    Press("Orta/PanelKule/KatYukselt");
    EXPECT_EQ(Floor(0)->name(), "kat1");
    EXPECT_EQ(TextOf(hint), "Tap a floor of your tower to select it.");
    EXPECT_EQ(TextOf(result), "");
    EXPECT_EQ(TextOf(cover), "Select a floor first");
    engine::Localization::Reset();
}

TEST_F(ShopVisitTest, TooFewCoinsChangesNothingButThePanel) {
    // Relies on the floor, the upgrade and the bonus each costing more than 10 coins.
    Open(kFirstTower, 10);
    const std::string before = StoredPlayer();
    // Presses a control, expects the panel for too few coins and closes it again, so that the next
    // control can be reached and the next refusal has to open the panel anew.
    auto refused = [&](const std::string& control) {
        Press(control);
        EXPECT_TRUE(Shown("PanelParaYetersiz")) << control;
        Press("PanelParaYetersiz/Kutu/Tamam");
        EXPECT_FALSE(Shown("PanelParaYetersiz"));
    };
    refused("Orta/PanelKule/KatEkle");
    // An upgrade needs a selected floor; the tap makes sure that the refusal is about the coins.
    TapFloor(1);
    refused("Orta/PanelKule/KatYukselt");
    Press("Orta/PanelBonusBtn");
    refused("Orta/PanelBonus/BonusAl");
    EXPECT_EQ(StoredPlayer(), before);
    EXPECT_FLOAT_EQ(Coins(), 10);
    EXPECT_FLOAT_EQ(Preferences::GetFloat(PrefKeys::koruma), 3);
    // The scene is checked as well as the save: no third floor may stand there and the second one
    // must still be of type 0.
    EXPECT_EQ(Floor(2), nullptr);
    EXPECT_EQ(Floor(1)->name(), "kat0");
}

// The item is written before the coins are taken: when "Player.json" cannot be written, as when the game
// dies before it is, the coins are all still there. A bonus is kept in the preferences and goes through.
TEST_F(ShopVisitTest, APurchaseWhoseItemCannotBeStoredTakesNoCoins) {
    Open(kFirstTower, 100000);
    // A folder in the save file's place: renaming the new file over it fails.
    ASSERT_TRUE(engine::Files::Remove(SaveData::PlayerPath()));
    // Done after Open, which still has to store the tower. The entry inside keeps the folder from
    // being empty, so it cannot simply be removed to make room for the file.
    std::filesystem::create_directories(SaveData::PlayerPath() + "/blocked");
    engine::LogCapture log;
    // Checks that the balance is untouched and the failure panel is open, then closes the panel so
    // that it does not stand in the way of the next purchase.
    auto failed = [&](const std::string& what) {
        EXPECT_FLOAT_EQ(Coins(), 100000) << what;
        EXPECT_TRUE(Shown("PanelBasarisiz")) << what;
        Press("PanelBasarisiz/Kutu/Tamam");
    };
    Press("Orta/PanelKule/KatEkle");
    failed("adding a floor");
    TapFloor(1);
    Press("Orta/PanelKule/KatYukselt");
    failed("an upgrade");
    Press("Orta/PanelSilahBtn");
    Press("Orta/PanelSilah/SilahMini/Mini3");
    TapFloor(0);
    Press("Orta/PanelSilah/SilahAl");
    failed("a weapon");
    // One line for each of the three purchases that needed the player file: floor, upgrade and
    // weapon.
    EXPECT_EQ(log.Count("the purchase was not stored"), 3) << log.Text();

    Press("Orta/PanelBonusBtn");
    Press("Orta/PanelBonus/BonusAl");
    // No mini button was pressed, so the bonus bought is number 0, koruma, and its stock goes from
    // 3 to 4.
    EXPECT_FLOAT_EQ(Coins(), 100000 - *shop_->tables.BonusPrice(0));
    EXPECT_FLOAT_EQ(Preferences::GetFloat(PrefKeys::koruma), 4);
}

TEST_F(ShopVisitTest, AFullTowerAndTheHighestTypeLookDisabledAndBuyNothing) {
    // Six floors fill all the slots, and the floor in slot 0 already has the highest type, 9.
    Open({6, {9, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}}, 100000);
    EXPECT_EQ(TextOf("Orta/PanelKule/KatEkle/Fiyat"), "Max");
    EXPECT_TRUE(Shown("Orta/PanelKule/btnKatEkleMaske"));
    const std::string before = StoredPlayer();
    Press("Orta/PanelKule/KatEkle");  // lands on the overlay
    EXPECT_TRUE(Shown("PanelMaxKule"));
    Press("PanelMaxKule/Kutu/Tamam");

    TapFloor(0);
    EXPECT_EQ(TextOf("Orta/PanelKule/KatYukselt/Fiyat"), "Max");
    EXPECT_TRUE(Shown("Orta/PanelKule/btnKatYukseltMaxMaske"));
    Press("Orta/PanelKule/KatYukselt");
    EXPECT_TRUE(Shown("PanelMaxKat"));
    shop_->KatYukselt();  // even called past the overlay it does nothing
    EXPECT_EQ(StoredPlayer(), before);
    EXPECT_FLOAT_EQ(Coins(), 100000);
}

TEST_F(ShopVisitTest, AnExactBalanceBuysAndLeavesZero) {
    Open(kFirstTower, 0);
    // The price is known only when the shop is open with its tables, so the visit starts with 0
    // coins and the exact amount is stored afterwards.
    const float price = *shop_->tables.BonusPrice(0);
    Preferences::SetFloat(PrefKeys::para, price);
    // The balance was changed while the shop was open, so the shop is brought up to date before
    // the purchase.
    shop_->ParaGoster();
    Press("Orta/PanelBonusBtn");
    Press("Orta/PanelBonus/BonusAl");
    // A balance equal to the price has to count as enough: the price less itself leaves 0, and the
    // panel for too few coins stays closed.
    EXPECT_FLOAT_EQ(Coins(), 0);
    EXPECT_FLOAT_EQ(Preferences::GetFloat(PrefKeys::koruma), 4);
    EXPECT_FALSE(Shown("PanelParaYetersiz"));
}

// Past 2^24 a float cannot hold the balance less a price: the shop once handed items out for nothing.
TEST_F(ShopVisitTest, ABalanceStoredPastTheExactRangePaysTheWholePriceAndACreditPastItIsRefused) {
    // In place before Open, because the stored balance is read and the error logged while the shop
    // opens.
    testsupport::ExpectLoggedError clamped("stored coin balance \"para\" is .* outside 0 to 16777216");
    Open(kFirstTower, 9.2233720e18f);
    // The shop works with the upper limit instead of the far larger stored value, so the price can
    // be taken off exactly.
    EXPECT_EQ(shop_->para, UserLogin::CoinBalance::kMax);
    const float price = *shop_->tables.BonusPrice(0);
    Press("Orta/PanelBonusBtn");
    Press("Orta/PanelBonus/BonusAl");
    // Compared with EXPECT_EQ on purpose: just below 2^24 neighbouring floats are 1 apart, and
    // EXPECT_FLOAT_EQ accepts four such steps, so a payment that is wrong by a few coins would
    // pass.
    EXPECT_EQ(Coins(), UserLogin::CoinBalance::kMax - price);
    EXPECT_FLOAT_EQ(Preferences::GetFloat(PrefKeys::koruma), 4);

    engine::LogCapture log;
    // The balance is kMax less the price, so a credit of the price plus 1 would end one coin past
    // the limit. It is refused as a whole and not cut down to fit.
    UserLogin::ShopCoinHooks::CreditCoinPanel(price + 1);
    EXPECT_EQ(Coins(), UserLogin::CoinBalance::kMax - price);
    EXPECT_EQ(shop_->para, Coins());
    EXPECT_TRUE(log.Contains("it is not credited")) << log.Text();
}

TEST_F(ShopVisitTest, CoinsArrivingWhileTheShopIsOpenAreNeverOverwritten) {
    Open(kFirstTower, 100);
    // A web-payment claim credits through the coin panel: both coin texts and the working balance follow.
    ASSERT_TRUE(UserLogin::ShopCoinHooks::CreditCoinPanel(500));
    EXPECT_FLOAT_EQ(Coins(), 600);
    EXPECT_FLOAT_EQ(shop_->para, 600);
    EXPECT_EQ(TextOf("UstPanel/Para"), "600");
    EXPECT_EQ(TextOf("PanelSatis/Kutu/Para"), "600");

    // A reward stored by another writer without telling the shop: the next purchase still pays from it.
    SaveData::AddCoins(250);
    Press("Orta/PanelBonusBtn");
    Press("Orta/PanelBonus/BonusAl");
    // The shop last knew of 600 coins, and 600 + 250 = 850. Paying from the 600 would have wiped
    // out the 250 stored in the meantime.
    EXPECT_FLOAT_EQ(Coins(), 850 - *shop_->tables.BonusPrice(0));
    EXPECT_FLOAT_EQ(shop_->para, Coins());

    // Only the shop's working balance is checked after this hook, not the stored one.
    UserLogin::ShopCoinHooks::SetShopBalance(1234);
    EXPECT_FLOAT_EQ(shop_->para, 1234);
}

TEST_F(ShopVisitTest, OutsideTheShopTheCoinHooksTouchNothing) {
    Open(kFirstTower, 100);
    // LoadScene changes the scene while frames run, unlike the LoadSceneNow in Open, so two frames
    // pass before the new scene is looked at.
    engine::SceneManager::LoadScene("level");
    world_->RunFrames(2);
    ASSERT_NE(GameObject::Find("GameMenager"), nullptr);  // the battle's manager, without a shop
    EXPECT_EQ(ShopMenager::Find(), nullptr);
    EXPECT_EQ(Satis::instance(), nullptr);
    // The false tells the caller that the 500 coins were not credited; the stored 100 must survive
    // this hook and the next one.
    EXPECT_FALSE(UserLogin::ShopCoinHooks::CreditCoinPanel(500));
    UserLogin::ShopCoinHooks::SetShopBalance(999);
    EXPECT_FLOAT_EQ(Coins(), 100);
}

TEST_F(ShopVisitTest, BadInputShowsEmptySlotsAndItemsThatCannotBeBought) {
    // Floor type 42 and weapon 77 have no resources.
    {
        // The block limits both expectations to Open, so they are about errors logged while the
        // tower is built.
        testsupport::ExpectLoggedError noFloor(
            "slot 1 names floor type 42, which has no resource katlar/kat42");
        testsupport::ExpectLoggedError noWeapon("weapon id 77 has no resource silahlar/silah77");
        Open({3, {0, 42, 0, -1, -1, -1}, {77, 0, 0, -1, -1, -1}}, 5000);
    }
    // The unknown floor leaves its slot empty while its neighbours are still built; the unknown
    // weapon leaves floor 0 standing with a bare mount.
    EXPECT_EQ(Floor(1), nullptr);
    ASSERT_NE(Floor(0), nullptr);
    EXPECT_TRUE(WeaponsOn(0).empty());

    // A weapon the price table does not know cannot be bought: nothing is paid.
    shop_->tables.silahlarGucPara.resize(2);
    testsupport::ExpectLoggedError noPrice("the price tables hold no price for weapon 5");
    Press("Orta/PanelSilahBtn");
    Press("Orta/PanelSilah/SilahMini/Mini5");
    EXPECT_EQ(TextOf("Orta/PanelSilah/SilahAl/Fiyat"), "-");
    TapFloor(2);
    Press("Orta/PanelSilah/SilahAl");
    EXPECT_TRUE(Shown("PanelBasarisiz"));
    EXPECT_FLOAT_EQ(Coins(), 5000);
    EXPECT_EQ(WeaponsOn(2), std::vector<std::string>{"silah0"});
}

TEST_F(ShopVisitTest, TheDeveloperResetRebuildsTheTowerWithoutTheOldFloors) {
    Open({4, {3, 3, 3, 3, -1, -1}, {5, 5, 5, 5, -1, -1}}, 9000);
    shop_->ResetKAyit();
    // Gives the old floors a frame to disappear from under their anchors.
    world_->RunFrames(1);
    // The first tower has two floors, so slots 0 and 1 hold exactly one child and the others none.
    // childCount also counts objects that are being destroyed, so leftovers that Floor would skip
    // are found here.
    for (int slot = 0; slot < 6; ++slot)
        EXPECT_EQ(shop_->kat_ekleme_noktasi[slot]->transform()->childCount(), slot < 2 ? 1 : 0) << slot;
    EXPECT_EQ(Floor(0)->name(), "kat0");
    // The reset replaces the 9000 coins as well as the tower.
    EXPECT_FLOAT_EQ(Coins(), 2000);
    EXPECT_FLOAT_EQ(Preferences::GetFloat(PrefKeys::bomba), 3);
    EXPECT_EQ(StoredPlayer(), PlayerModel::FirstRun().ToJsonText());
}

TEST_F(ShopVisitTest, TheEditorButtonOpensTheLevelEditor) {
    Open(kFirstTower, 2500);
    Press("Orta/Editor");
    // The scene does not change at once after the tap, so the world runs on before the name is
    // checked.
    world_->RunFor(2.0);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "olustur");
}

TEST_F(ShopVisitTest, PlayShowsTheLoadingPanelForAtLeastItsMinimumThenOpensTheBattle) {
    Open(kFirstTower, 2500);
    Press("Orta/Oyna");
    // The waits add up from the tap: at about 0.6 s the panel shows, at 1.3 s the shop is still
    // open, and by 1.8 s the battle must be. The 0.8 s of loading therefore cannot start before
    // about 0.5 s after the tap.
    world_->RunFor(0.6);
    EXPECT_TRUE(Shown("PanelLoading"));
    world_->RunFor(0.7);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "shop") << "0.8 s of loading have not passed yet";
    world_->RunFor(0.5);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "level");
}

}  // namespace
