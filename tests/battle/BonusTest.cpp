/*
 * These tests play the four battle bonuses the way a player does. The stock lives in preferences;
 * a tap on a button selects a bonus, and a tap on a fitting floor spends one piece, applies the
 * effect and clears the selection. Enemy weapons are frozen first wherever their fire would
 * disturb the strengths being compared. Time passes only when a test runs frames, so durations are
 * checked shortly before and shortly after their end.
 */
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/BattleText.h"
#include "battle/BonusBombaEfek.h"
#include "battle/DusmanKuesiniDondurEkKod.h"
#include "battle/EnemyWeapon.h"
#include "battle/KorumaEfekti.h"
#include "battle/Projectile.h"
#include "battle/WeaponBase.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/platform/Localization.h"
#include "engine/render/Letterbox.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "meta/LevelDataList.h"

using engine::GameObject;
using engine::Preferences;

namespace {

// Adds stock, button and freeze helpers to the battle fixture. They reach through gm_, so tests
// call StartBattle before using them.
class BonusTest : public BattleFixture {
  protected:
    // The values are indices shared with GameMenager::BonusKey, selectedBonusIndex and the panel
    // array in Button, so their order must match all three. No selection is -1.
    enum Bonus { Shield = 0, Potion = 1, Freeze = 2, Bomb = 3 };

    // The preference is written first and BonusGoster called after it, so the buttons are redrawn
    // from the new stock.
    void SetStock(Bonus b, float n) {
        Preferences::SetFloat(GameMenager::BonusKey(b), n);
        gm_->BonusGoster();
    }
    float Stock(Bonus b) { return Preferences::GetFloat(GameMenager::BonusKey(b)); }
    GameObject* Button(Bonus b) {
        GameObject* panels[] = {gm_->kalkanPanel.get(), gm_->iksirPanel.get(), gm_->dondurmaPanel.get(),
                                gm_->bombaPanel.get()};
        return panels[b];
    }
    // Parts of a button are found by position: child 0 is the highlight, child 2 the countdown. A
    // child inserted before them in the prefab would shift both helpers to the wrong object.
    bool HighlightShown(Bonus b) { return Button(b)->transform()->GetChild(0)->gameObject()->activeSelf(); }
    GameObject* Countdown(Bonus b) { return Button(b)->transform()->GetChild(2)->gameObject(); }
    // Counting over all four buttons catches an old highlight that stayed on after the selection
    // moved.
    int HighlightsShown() {
        int n = 0;
        for (Bonus b : {Shield, Potion, Freeze, Bomb}) n += HighlightShown(b) ? 1 : 0;
        return n;
    }
    // A real tap on the bonus button, through the UI.
    void TapButton(Bonus b) {
        // The rectangle is in design coordinates while the tap is in screen pixels, so the centre
        // of the button goes through the letterbox conversion with the current screen size.
        engine::DrawRect r = Button(b)->GetComponent<engine::UIRect>()->WorldRect();
        engine::ScriptedInput::TapScreen(engine::Letterbox::DesignToScreen(
            {r.x + r.w / 2, r.y + r.h / 2}, static_cast<float>(engine::Screen::width()),
            static_cast<float>(engine::Screen::height())));
        // The tap is only scripted input until frames run; these let the UI act on it before the
        // caller looks.
        world_->RunFrames(2);
    }
    // Gives the first match or null, so callers have to check before they dereference.
    template <class T>
    static T* InChildren(GameObject* go) {
        auto found = go->GetComponentsInChildren<T>();
        return found.empty() ? nullptr : found.front();
    }
    static DusmanKuesiniDondurEkKod* FreezeOf(GameObject* enemyFloor) {
        return InChildren<DusmanKuesiniDondurEkKod>(enemyFloor);
    }
    // Sets the flag directly instead of spending a Freeze, which leaves stock, selection and
    // countdown alone. It reaches just the weapons that exist at this moment, and empty anchors
    // are skipped.
    void FreezeAllEnemies() {
        for (const auto& anchor : gm_->dusman_kat_ekleme_noktasi)
            if (GameObject* a = anchor.get())
                for (auto* f : a->GetComponentsInChildren<DusmanKuesiniDondurEkKod>()) f->donduruldumu = true;
    }
};

// Selection is a toggle with at most one bonus chosen. Bomb gets no SetStock, as a battle in this
// fixture starts with some in stock.
TEST_F(BonusTest, SelectionOnTheButtons) {
    StartBattle(kThreeFloors, 1);
    EXPECT_EQ(gm_->selectedBonusIndex, -1);

    // Twice on the same button: selected, then nothing selected and no highlight.
    SetStock(Shield, 2);
    TapButton(Shield);
    EXPECT_EQ(gm_->selectedBonusIndex, Shield);
    EXPECT_TRUE(HighlightShown(Shield));
    TapButton(Shield);
    EXPECT_EQ(gm_->selectedBonusIndex, -1);
    EXPECT_EQ(HighlightsShown(), 0);

    // Another button switches the selection and its highlight.
    TapButton(Shield);
    TapButton(Bomb);
    EXPECT_EQ(gm_->selectedBonusIndex, Bomb);
    EXPECT_EQ(HighlightsShown(), 1);
    EXPECT_TRUE(HighlightShown(Bomb));

    // An empty stock does not react, and leaves the current selection alone.
    SetStock(Potion, 0);
    // Tapped while Bomb is selected: an empty button must neither take the selection over nor
    // clear it.
    TapButton(Potion);
    EXPECT_EQ(gm_->selectedBonusIndex, Bomb);
    EXPECT_FALSE(HighlightShown(Potion));
}

TEST_F(BonusTest, AnEmptyBonusLooksEmptyAndATapOnItSaysHowToGetMore) {
    // The hint below is compared word for word, so the language is set before the battle starts.
    engine::Localization::SetLanguage("en");
    StartBattle(kThreeFloors, 1);
    auto emptyLook = [&](Bonus b) { return Button(b)->transform()->Find("bos")->gameObject()->activeSelf(); };
    SetStock(Potion, 0);
    SetStock(Shield, 1);
    EXPECT_TRUE(emptyLook(Potion));
    EXPECT_FALSE(emptyLook(Shield));
    EXPECT_FALSE(gm_->bonusYokIpucu->activeSelf());

    TapButton(Potion);
    EXPECT_TRUE(gm_->bonusYokIpucu->activeSelf());
    EXPECT_EQ(BattleText::Get(gm_->bonusYokYazi.get()), "Potion: none left. Buy more in the shop.");
    // A tenth of a second more than the hint's lifetime, so the check does not sit right on the
    // last frame.
    RunSeconds(GameMenager::kBonusYokSaniye + 0.1);
    EXPECT_FALSE(gm_->bonusYokIpucu->activeSelf());

    // The last shield used: its button takes the empty look.
    TapButton(Shield);
    // The empty look has to follow from the use itself; no SetStock refreshes the buttons here.
    Tap(PlayerFloor(0));
    EXPECT_FLOAT_EQ(Stock(Shield), 0);
    EXPECT_TRUE(emptyLook(Shield));
    // The language is global and would otherwise stay set after this test.
    engine::Localization::Reset();
}

TEST_F(BonusTest, ShieldSelectedStaysSelectedOverAnEnemyTapAndGoesOnAnOwnFloor) {
    StartBattle(kThreeFloors, 1);
    FreezeAllEnemies();
    SetStock(Shield, 1);
    TapButton(Shield);
    // An enemy floor is no target for a shield, so the tap costs nothing and the player may try
    // again without selecting anew.
    Tap(EnemyFloor(0));
    EXPECT_EQ(gm_->selectedBonusIndex, Shield);
    EXPECT_FLOAT_EQ(Stock(Shield), 1);

    GameObject* floor = PlayerFloor(1);
    Tap(floor);
    EXPECT_EQ(gm_->selectedBonusIndex, -1);
    EXPECT_FLOAT_EQ(Stock(Shield), 0);
    EXPECT_NE(InChildren<KorumaEfekti>(floor), nullptr);
    EXPECT_FALSE(WeaponOf(floor)->buKuleSecildimi);  // the tap went to the bonus, not to aiming
    EXPECT_TRUE(Countdown(Shield)->activeSelf());
    EXPECT_EQ(BattleText::Get(gm_->KalkanText.get()), "0");

    // With the stock at 0 the button no longer reacts.
    TapButton(Shield);
    EXPECT_EQ(gm_->selectedBonusIndex, -1);
}

TEST_F(BonusTest, TheCountdownEmptiesOverItsDurationAndHides) {
    StartBattle(kThreeFloors, 1);
    FreezeAllEnemies();
    // Shortened before the shield is used. After 1 of 2 seconds the fill is at 0.5, and the
    // tolerance of 0.05 allows 0.1 seconds for the frames the taps took; after 2.1 seconds the
    // countdown is gone.
    gm_->korumaTimerEfegiSuresi = 2;
    TapButton(Shield);
    Tap(PlayerFloor(0));
    auto* fill = Countdown(Shield)->GetComponent<engine::Image>();
    ASSERT_TRUE(Countdown(Shield)->activeSelf());
    RunSeconds(1);
    EXPECT_NEAR(fill->fillAmount, 0.5f, 0.05f);
    RunSeconds(1.1);
    EXPECT_FALSE(Countdown(Shield)->activeSelf());
}

TEST_F(BonusTest, ThePotionHealsHalfTheFullStrengthAndNeverBeyond) {
    StartBattle(kThreeFloors, 1);
    FreezeAllEnemies();
    SetStock(Potion, 2);
    auto* kat = PlayerFloor(0)->GetComponent<kat_deneme>();
    const float full = kat->live_strong_total;
    ASSERT_GT(full, 0);

    // From 20% the potion's 50% leads to 70%. The second one would reach 120% and is capped at the
    // full value, yet it still costs a piece: the stock goes from 2 to 0.
    kat->live_strong = full * 0.2f;
    TapButton(Potion);
    Tap(PlayerFloor(0));
    EXPECT_FLOAT_EQ(kat->live_strong, full * 0.7f);

    TapButton(Potion);
    Tap(PlayerFloor(0));
    EXPECT_FLOAT_EQ(kat->live_strong, full);
    EXPECT_FLOAT_EQ(Stock(Potion), 0);
}

TEST_F(BonusTest, TheShieldSwallowsEnemyShotsUntilItRemovesItself) {
    // With a single player floor the three enemy floors have nothing else to shoot at. The enemies
    // are deliberately not frozen here.
    const PlayerModel oneFloor{1, {0, -1, -1, -1, -1, -1}, {0, -1, -1, -1, -1, -1}};
    StartBattle(oneFloor, LevelWithEnemyFloors(3));
    GameObject* floor = PlayerFloor(0);
    auto* kat = floor->GetComponent<kat_deneme>();
    TapButton(Shield);
    Tap(floor);
    auto* shield = InChildren<KorumaEfekti>(floor);
    ASSERT_NE(shield, nullptr);
    // Taken from the effect itself, so the test follows when the lifetime is tuned.
    const float timeToLive = shield->yoketSaniye;
    RunSeconds(timeToLive - 0.5);
    EXPECT_FLOAT_EQ(kat->live_strong, kat->live_strong_total) << "a shot got through the shield";
    // Starting half a second before the end, this reaches about 1.5 seconds past it, time enough
    // for an enemy shot to land on the bare floor. Without that damage, the first half would prove
    // nothing about the shield.
    RunSeconds(2);
    EXPECT_EQ(InChildren<KorumaEfekti>(floor), nullptr);
    EXPECT_LT(kat->live_strong, kat->live_strong_total) << "the enemy kept firing after the shield went";
}

TEST_F(BonusTest, TheShieldSwallowsTheShotOfEveryEnemyWeaponKind) {
    StartBattle(kThreeFloors, 1);
    FreezeAllEnemies();
    GameObject* floor = PlayerFloor(1);
    auto* kat = floor->GetComponent<kat_deneme>();
    // Every enemy weapon resource (ids 0-14), each with its own projectile kind.
    for (int id = 0; id < 15; ++id) {
        // The weapon is created far from the battle just to read its values.
        GameObject* weapon = engine::Object::Instantiate(
            engine::Resources::Load("dusman/silahlar/dusman_silah" + std::to_string(id)), {20, 20, 0},
            engine::Quaternion::identity());
        ASSERT_NE(weapon, nullptr) << id;
        auto* enemy = weapon->GetComponent<EnemyWeapon>();
        ASSERT_NE(enemy, nullptr) << id;
        // Copied by value, because the weapon is destroyed two lines on while the projectile name
        // is still needed.
        const WeaponKind values = enemy->kind();
        const WeaponKind* kind = &values;
        engine::Object::Destroy(weapon);
        // Each round spends its one shield, so the stock is refilled and selected again for the
        // next id.
        SetStock(Shield, 1);
        TapButton(Shield);
        Tap(floor);  // a fresh shield for each shot, well inside its lifetime
        GameObject* shot = engine::Object::Instantiate(engine::Resources::Load(kind->projectile),
                                                       {4.5f, -2.33f, 0}, engine::Quaternion::identity());
        ASSERT_NE(shot, nullptr) << kind->projectile;
        // The target is set before any frame runs, so the projectile has it from its first update.
        shot->GetComponent<Projectile>()->hedef = floor;
        WeaponBase::Don(floor->transform(), shot);
        RunSeconds(3);
        EXPECT_FLOAT_EQ(kat->live_strong, kat->live_strong_total) << kind->projectile << " got through";
        // The check above does not stop the test, so the strength is restored; a shot that got
        // through is reported for its own kind and not for the following ones.
        kat->live_strong = kat->live_strong_total;
    }
}

TEST_F(BonusTest, AFreezeStopsOneWeaponForItsDurationWhileTheOthersFire) {
    const PlayerModel sixFloors{6, {5, 5, 5, 5, 5, 5}, {0, 0, 0, 0, 0, 0}};
    StartBattle(sixFloors, LevelWithEnemyFloors(3));
    // Set before the freeze is applied. The checks then fall at about 2.5 seconds, still frozen,
    // at 3.1, thawed, and at 3.3, by when the shot clock must have moved again.
    gm_->dondurmaEfegiSuresi = 3;
    RunSeconds(0.5);
    GameObject* frozenFloor = EnemyFloor(1);
    TapButton(Freeze);
    Tap(frozenFloor);
    EXPECT_FLOAT_EQ(Stock(Freeze), 2);
    auto* flag = FreezeOf(frozenFloor);
    auto* frozen = InChildren<EnemyWeapon>(frozenFloor);
    auto* other = InChildren<EnemyWeapon>(EnemyFloor(0));
    // The lookups return null when nothing is found, so the test stops here before it reads
    // through them.
    ASSERT_TRUE(flag && frozen && other);
    EXPECT_TRUE(flag->donduruldumu);
    EXPECT_FALSE(FreezeOf(EnemyFloor(0))->donduruldumu);

    // A frozen weapon's shot clock stands still; a firing one's moves.
    float frozenClock = frozen->time, otherClock = other->time;
    RunSeconds(2.5);
    EXPECT_FLOAT_EQ(frozen->time, frozenClock);
    // Asks for a different value and not a larger one, so the direction of the clock does not
    // matter.
    EXPECT_NE(other->time, otherClock);
    EXPECT_TRUE(flag->donduruldumu);
    RunSeconds(0.6);
    EXPECT_FALSE(flag->donduruldumu);
    RunSeconds(0.2);
    EXPECT_NE(frozen->time, frozenClock);
}

TEST_F(BonusTest, AFreezeOnAFloorWithoutAWeaponTakesNoStock) {
    StartBattle(kThreeFloors, LevelWithEnemyFloors(2));
    FreezeAllEnemies();
    SetStock(Freeze, 1);
    GameObject* floor = EnemyFloor(0);
    engine::Transform* mount = floor->transform()->GetChild(0);
    engine::Object::Destroy(mount->GetChild(0)->gameObject());
    // Destroy takes effect with the frame, so one has to pass before the mount counts as empty.
    world_->RunFrames(1);
    ASSERT_EQ(mount->childCount(), 0);
    TapButton(Freeze);
    Tap(floor);
    EXPECT_FLOAT_EQ(Stock(Freeze), 1);
    // A tap without effect keeps both stock and selection, so the next tap on another floor can
    // use the same Freeze without going back to the button.
    EXPECT_EQ(gm_->selectedBonusIndex, Freeze);
    Tap(EnemyFloor(1));
    EXPECT_FLOAT_EQ(Stock(Freeze), 0);
    EXPECT_TRUE(FreezeOf(EnemyFloor(1))->donduruldumu);
}

TEST_F(BonusTest, ABombAimedHighExplodesOnTheFirstEnemyFloorInItsWay) {
    StartBattle(kThreeFloors, LevelWithEnemyFloors(4));
    FreezeAllEnemies();
    // Launched from below the enemy tower, the way up to the top floor crosses the lowest one.
    gm_->BombaBaslangicefekNoktasi->transform()->SetPosition({4.0f, -5.5f, 0});
    auto* low = EnemyFloor(0)->GetComponent<dusman_kat_deneme>();
    auto* high = EnemyFloor(3)->GetComponent<dusman_kat_deneme>();
    // Strengths are noted before the launch, since the expectations are fractions of them.
    const float lowFull = low->live_strong, highFull = high->live_strong;
    TapButton(Bomb);
    Tap(EnemyFloor(3));
    EXPECT_FLOAT_EQ(Stock(Bomb), 2);
    EXPECT_EQ(gm_->selectedBonusIndex, -1);
    // The shipped bomb destroys the floor it hits; at half its power the hit floor is left standing at
    // half its strength, which shows which floor took the hit.
    BonusBombaEfek* bomb = nullptr;
    // The bomb is created by the tap and no reference to it is handed out, so it is looked up
    // among the world's objects. Those already being destroyed are skipped.
    for (const auto& o : engine::World::Current().objects())
        if (o && !o->IsDestroying() && o->GetComponent<BonusBombaEfek>())
            bomb = o->GetComponent<BonusBombaEfek>();
    ASSERT_NE(bomb, nullptr);
    // Changed while the bomb is in flight, which works because the damage is dealt at impact. A
    // power of 50 takes half the strength, so the low floor ends at lowFull / 2 while the
    // untouched top floor shows that the bomb did not travel on.
    bomb->power = 50;
    RunSeconds(2);
    EXPECT_FLOAT_EQ(low->live_strong, lowFull / 2);
    EXPECT_FLOAT_EQ(high->live_strong, highFull);
}

TEST_F(BonusTest, ABombWhoseTargetFellFliesOnAndRemovesItselfWithinTenSeconds) {
    StartBattle(kThreeFloors, LevelWithEnemyFloors(2));
    FreezeAllEnemies();
    TapButton(Bomb);
    GameObject* target = EnemyFloor(1);
    Tap(target);
    // Removes the parent along with the floor, so the bomb loses its target in mid-air.
    engine::Object::Destroy(target->transform()->parent()->gameObject());
    world_->RunFrames(1);
    auto bombs = [] {
        int n = 0;
        for (const auto& o : engine::World::Current().objects())
            if (o && !o->IsDestroying() && o->GetComponent<BonusBombaEfek>()) ++n;
        return n;
    };
    // The bomb must survive the loss of its target; if it vanished right here, the count of 0
    // below would say nothing about its own time limit.
    EXPECT_EQ(bombs(), 1);
    RunSeconds(10.1);
    EXPECT_EQ(bombs(), 0);
}

}  // namespace
