/*
 * Plays the battle scene headless and checks aiming, shots, damage, coins, pause, tutorial hands
 * and the end of a battle. Each test chooses tower and level through StartBattle, then queues
 * input or edits strengths directly and runs the world forward, since the effects show only once
 * frames have passed. Many stop the enemy's weapons first, so that the changes measured come from
 * the test alone. One test swaps in its own copy of the content to get a broken level, and the
 * loss test reads the payment back from the preferences.
 */
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/BattleText.h"
#include "battle/DusmanKuesiniDondurEkKod.h"
#include "battle/EnemyWeapon.h"
#include "battle/Projectile.h"
#include "battle/WeaponBase.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Files.h"
#include "engine/platform/TempFolder.h"
#include "engine/render/SpriteRenderer.h"
#include "meta/LevelDataList.h"

using engine::GameObject;

namespace {

class BattleSceneTest : public BattleFixture {
  protected:
    // Stops every enemy weapon, so a test sees only what it does itself.
    void FreezeEnemy() {
        // Call this right after StartBattle. Only one frame of 1/60 s has run by then, less than
        // the 0.05 s an enemy weapon waits before targeting at difficulty 1, so none has fired
        // yet.
        for (auto* freeze : FindAll<DusmanKuesiniDondurEkKod>()) freeze->donduruldumu = true;
    }
    // Collects the components under the enemy anchors in slot order, skipping anchors that are
    // gone. It needs gm_, so StartBattle comes first, and the raw pointers hold only while their
    // floors exist.
    template <class T>
    std::vector<T*> FindAll() {
        std::vector<T*> out;
        for (const auto& anchor : gm_->dusman_kat_ekleme_noktasi)
            if (GameObject* a = anchor.get())
                for (T* c : a->GetComponentsInChildren<T>()) out.push_back(c);
        return out;
    }
    // Looks at whether the renderer is enabled, not at its alpha, so a highlight that is still
    // fading counts as lit. A floor without the background child counts as unlit.
    bool Highlighted(GameObject* floor) {
        auto* bg = floor->transform()->Find("ana_aktif_bg");
        return bg && bg->gameObject()->GetComponent<engine::SpriteRenderer>()->enabled();
    }
    // A projectile of `resource` launched from `from` at `target`, as a weapon fires it.
    GameObject* Launch(const char* resource, engine::Vector3 from, GameObject* target) {
        // The shot can be destroyed as soon as the world runs, so callers that check on it later
        // keep it in a Ref, not in the returned pointer.
        GameObject* shot = engine::Object::Instantiate(engine::Resources::Load(resource), from,
                                                       engine::Quaternion::identity());
        shot->GetComponent<Projectile>()->hedef = target;
        WeaponBase::Don(target->transform(), shot);
        return shot;
    }
};

TEST_F(BattleSceneTest, TappedFloorsAllTakeTheEnemyTapped) {
    StartBattle(kThreeFloors, 1);
    FreezeEnemy();
    // Slot 2 is left untapped as the control: it must not receive the target given to the other
    // two.
    GameObject *a = PlayerFloor(0), *b = PlayerFloor(1), *e = EnemyFloor(0);
    ASSERT_TRUE(a && b && e);
    Tap(a);
    Tap(b);
    EXPECT_TRUE(WeaponOf(a)->buKuleSecildimi);
    EXPECT_TRUE(WeaponOf(b)->buKuleSecildimi);
    EXPECT_TRUE(Highlighted(a));
    // The enemy tap hands the target to every selected floor and ends the selection, so the flag
    // and the highlight go off together.
    Tap(e);
    EXPECT_EQ(WeaponOf(a)->SecilenKule.get(), e);
    EXPECT_EQ(WeaponOf(b)->SecilenKule.get(), e);
    EXPECT_EQ(WeaponOf(PlayerFloor(2))->SecilenKule.get(), nullptr);
    EXPECT_FALSE(WeaponOf(a)->buKuleSecildimi);
    EXPECT_FALSE(Highlighted(a));

    // Both fire at it: after a few intervals it has lost several shots' worth.
    float before = e->GetComponent<dusman_kat_deneme>()->live_strong;
    RunSeconds(3.2);
    // A lower bound, not an exact loss, because the number of hits depends on how the two weapons'
    // firing falls within the 3.2 seconds.
    EXPECT_LE(e->GetComponent<dusman_kat_deneme>()->live_strong, before - 40);
}

TEST_F(BattleSceneTest, TappingAFloorTwiceDeselectsIt) {
    StartBattle(kThreeFloors, 1);
    GameObject* a = PlayerFloor(0);
    Tap(a);
    ASSERT_TRUE(WeaponOf(a)->buKuleSecildimi);
    Tap(a);
    EXPECT_FALSE(WeaponOf(a)->buKuleSecildimi);
    EXPECT_FALSE(Highlighted(a));
}

TEST_F(BattleSceneTest, ATapOnNothingDropsTheSelectionVisiblyAndTheEnemyTapThenAimsNothing) {
    StartBattle(kThreeFloors, 1);
    FreezeEnemy();
    GameObject *a = PlayerFloor(0), *b = PlayerFloor(1), *e = EnemyFloor(0);
    Tap(a);
    Tap(b);
    // The highlight's own alpha is remembered before the fade, since the sprite's full strength
    // need not be 1.
    auto* sprite = a->transform()->Find("ana_aktif_bg")->gameObject()->GetComponent<engine::SpriteRenderer>();
    const float alpha = sprite->color.a;
    // NewWorld adds the audio module in Null mode, which is what makes this cast valid; the
    // backend then counts the sounds started.
    auto& audio =
        static_cast<const engine::NullAudioBackend&>(world_->GetModule<engine::AudioModule>()->backend());
    const int soundsBefore = audio.startCount();
    // Open sky between the towers: nothing there to hit.
    engine::ScriptedInput::TapWorld({-3, 3});
    // Two frames, as in Tap: enough to handle the tap and begin the fade, but not to finish it.
    world_->RunFrames(2);
    EXPECT_FALSE(WeaponOf(a)->buKuleSecildimi);
    EXPECT_FALSE(WeaponOf(b)->buKuleSecildimi);
    EXPECT_TRUE(Highlighted(a)) << "the highlight fades rather than vanishing";
    EXPECT_LT(sprite->color.a, alpha);
    // Two floors were selected, so a sound for each would have raised the count by 2.
    EXPECT_EQ(audio.startCount(), soundsBefore + 1) << "one short sound for the whole selection";
    // Two frames of the fade have already passed, so running its full length again is sure to
    // reach the end.
    RunSeconds(PlayerWeapon::kSecimSonmeSaniye);
    EXPECT_FALSE(Highlighted(a));
    EXPECT_FALSE(Highlighted(b));
    EXPECT_FLOAT_EQ(sprite->color.a, alpha) << "the next selection lights at full strength";
    // The selection is gone, so this tap has no floor to give the target to.
    Tap(e);
    EXPECT_EQ(WeaponOf(a)->SecilenKule.get(), nullptr);

    // Picked again while fading, the floor lights at once.
    Tap(a);
    engine::ScriptedInput::TapWorld({-3, 3});
    world_->RunFrames(2);
    Tap(a);
    EXPECT_TRUE(WeaponOf(a)->buKuleSecildimi);
    EXPECT_FLOAT_EQ(sprite->color.a, alpha);
    // Waits out the full length of the interrupted fade. If picking the floor again had not
    // cancelled it, the fade would switch the highlight off during this time.
    RunSeconds(PlayerWeapon::kSecimSonmeSaniye);
    EXPECT_TRUE(Highlighted(a));
}

TEST_F(BattleSceneTest, SlidingOverOwnFloorsOntoAnEnemySelectsAndAims) {
    StartBattle(kThreeFloors, 1);
    FreezeEnemy();
    GameObject *a = PlayerFloor(0), *b = PlayerFloor(1), *e = EnemyFloor(0);
    // A single drag does the work of three taps: passing over the own floors selects them, and
    // ending on the enemy aims them. Slot 2 lies off the path and stays without a target.
    engine::ScriptedInput::DragWorld({At(a), At(b), At(e)}, 6);
    // The whole queued drag has to play out, release included, before the targets are read.
    world_->RunFrames(16);
    EXPECT_EQ(WeaponOf(a)->SecilenKule.get(), e);
    EXPECT_EQ(WeaponOf(b)->SecilenKule.get(), e);
    EXPECT_EQ(WeaponOf(PlayerFloor(2))->SecilenKule.get(), nullptr);
}

TEST_F(BattleSceneTest, AStraightShotHitsTheFirstEnemyFloorInItsWay) {
    int level = LevelWithEnemyFloors(3);
    // LevelWithEnemyFloors returns 0 when no shipped level fits, and slots 1 and 2 below exist
    // only with three enemy floors.
    ASSERT_GT(level, 0);
    StartBattle(kThreeFloors, level);
    FreezeEnemy();
    GameObject *low = EnemyFloor(1), *high = EnemyFloor(2);
    float lowBefore = low->GetComponent<dusman_kat_deneme>()->live_strong;
    float highBefore = high->GetComponent<dusman_kat_deneme>()->live_strong;
    // From low and close, the line to the upper floor's centre enters the tower through the floor below.
    engine::Vector3 hp = high->transform()->position();
    // The start lies 2.6 left of and 2.4 below the upper floor's centre, so the shot climbs at
    // about 43 degrees. The upper floor is its target, yet the lower one takes the damage: contact
    // decides, not aim.
    GameObject* shot = Launch("mermiler/mermi0", {hp.x - 2.6f, hp.y - 2.4f, 0}, high);
    // The Ref turns empty when the shot is destroyed, which a raw pointer could not show.
    engine::Ref<GameObject> shotRef = shot;
    RunSeconds(0.5);
    EXPECT_FALSE(shotRef);
    EXPECT_FLOAT_EQ(low->GetComponent<dusman_kat_deneme>()->live_strong, lowBefore - 10);
    EXPECT_FLOAT_EQ(high->GetComponent<dusman_kat_deneme>()->live_strong, highBefore);
}

TEST_F(BattleSceneTest, EnemyShotsPassEnemyFloorsAndHitPlayerFloors) {
    StartBattle(kThreeFloors, 1);
    FreezeEnemy();
    GameObject *enemy = EnemyFloor(0), *mine = PlayerFloor(0);
    float enemyBefore = enemy->GetComponent<dusman_kat_deneme>()->live_strong;
    float mineBefore = mine->GetComponent<kat_deneme>()->live_strong;
    // Launched behind the enemy tower, it has to cross the enemy floor first.
    engine::Vector3 ep = enemy->transform()->position();
    // Starting 2 units to the right of the enemy floor, the shot flies left through it towards the
    // player's side.
    GameObject* shot = Launch("dusman/mermiler/dusman_mermi0", {ep.x + 2, ep.y, 0}, mine);
    engine::Ref<GameObject> shotRef = shot;
    RunSeconds(1.2);
    EXPECT_FALSE(shotRef);
    EXPECT_FLOAT_EQ(enemy->GetComponent<dusman_kat_deneme>()->live_strong, enemyBefore);
    // Exactly one hit of 10; any shot from the enemy's own weapon would have taken more.
    EXPECT_FLOAT_EQ(mine->GetComponent<kat_deneme>()->live_strong, mineBefore - 10);
}

TEST_F(BattleSceneTest, ProjectilesLeavingTheFieldAreSwept) {
    StartBattle(kThreeFloors, 1);
    FreezeEnemy();
    // The quarter turn points the shot upwards because it flies along its own x axis. Launch is
    // not used, since it would need a target floor.
    GameObject* shot = engine::Object::Instantiate(engine::Resources::Load("mermiler/mermi_roket"), {0, 0, 0},
                                                   engine::Quaternion::Euler(0, 0, 90));
    engine::Ref<GameObject> shotRef = shot;
    // Straight up and away from every floor; the top sweeper takes it well before its 5 s lifetime.
    RunSeconds(1.0);
    EXPECT_FALSE(shotRef);
}

TEST_F(BattleSceneTest, TheFirstRefereeTickComesAfterMoreThanATenthOfASecond) {
    StartBattle(kThreeFloors, 1);
    // Every enemy floor gone at once: only the tick cadence holds the decision back.
    for (auto& anchor : gm_->dusman_kat_ekleme_noktasi)
        if (anchor) engine::Object::Destroy(anchor.get());
    uint64_t steps0 = engine::Time::fixedStepCount();
    // Fixed steps are counted instead of frames. Five of them, at 0.02 s a frame, come to about
    // 0.1 s, which is not yet more than a tenth, so the battle must still be open after each.
    while (engine::Time::fixedStepCount() - steps0 < 5) {
        world_->RunFrame(0.02);
        EXPECT_FALSE(gm_->oyunBitti) << "after " << engine::Time::fixedStepCount() - steps0 << " steps";
    }
    // Three more frames carry the clock clearly past the tenth of a second without depending on
    // the exact step at which the tick falls.
    world_->RunFrames(3, 0.02);
    EXPECT_TRUE(gm_->oyunBitti);
    EXPECT_TRUE(gm_->GetComponent<GameManagerButons>()->kazandimi);
}

TEST_F(BattleSceneTest, PauseStopsTapsAndMotion) {
    StartBattle(kThreeFloors, 1);
    auto* buttons = gm_->GetComponent<GameManagerButons>();
    GameObject* a = PlayerFloor(0);
    RunSeconds(1.5);  // enemy shots in the air
    buttons->Pause();
    // The flag reads false once the battle is paused, the reverse of what its name suggests.
    EXPECT_FALSE(GameManagerButons::isPause);
    // Each shot is held by a Ref next to its position, so the check after the pause can tell a
    // shot that vanished from one that moved.
    std::vector<std::pair<engine::Ref<GameObject>, engine::Vector3>> flying;
    for (GameObject* go : engine::GameObject::FindGameObjectsWithTag("Mermi_Dusman"))
        flying.push_back({go, go->transform()->position()});
    float strength = a->GetComponent<kat_deneme>()->live_strong;
    Tap(a);
    RunSeconds(2);
    EXPECT_FALSE(WeaponOf(a)->buKuleSecildimi);
    EXPECT_FLOAT_EQ(a->GetComponent<kat_deneme>()->live_strong, strength);
    for (auto& [shot, at] : flying) {
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->transform()->position(), at);
    }

    buttons->Play();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The same floor selects now. Had the tap during the pause been kept, this one would have
    // toggled the selection off.
    Tap(a);
    EXPECT_TRUE(WeaponOf(a)->buKuleSecildimi);
}

TEST_F(BattleSceneTest, EnemyWeaponsTakeAPlayerFloorAtOnceAtDifficultyOne) {
    StartBattle(kThreeFloors, 1);
    auto weapons = FindAll<EnemyWeapon>();
    // The enemy of level 1 has a single floor, and so a single weapon.
    ASSERT_EQ(weapons.size(), 1u);
    EXPECT_FLOAT_EQ(weapons[0]->zorlukSaniyesi, 0.05f);
    // Twice the 0.05 s pause, so the weapon must have chosen its target by now.
    RunSeconds(0.1);
    GameObject* target = weapons[0]->SecilenKule.get();
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->CompareTag("Ben"));
    EXPECT_TRUE(weapons[0]->atesEtsinmi);
}

TEST_F(BattleSceneTest, DestroyedEnemyFloorsPayTheirCoinsIntoTheCounter) {
    StartBattle(kThreeFloors, LevelWithEnemyFloors(2));
    FreezeEnemy();
    GameObject *first = EnemyFloor(0), *second = EnemyFloor(1);
    // Worked out before the strengths are changed, floor by floor, because each payment is rounded
    // separately: two floors of 125 pay 12 + 12 = 24, while one of 250 pays 25.
    float coins = dusman_kat_deneme::PuanFor(first->GetComponent<dusman_kat_deneme>()->live_strong) +
                  dusman_kat_deneme::PuanFor(second->GetComponent<dusman_kat_deneme>()->live_strong);
    first->GetComponent<dusman_kat_deneme>()->live_strong = 0;
    RunSeconds(0.1);
    // A last hit can take a floor below zero. It must pay the same as at exactly zero, from its
    // full strength and not from what is left.
    second->GetComponent<dusman_kat_deneme>()->live_strong = -3;
    // Leaves time for both payments to reach the counter, which is compared as a total.
    RunSeconds(2.5);
    EXPECT_FLOAT_EQ(gm_->totalCoin, coins);
    EXPECT_EQ(BattleText::Get(gm_->parasay.get()), std::to_string(static_cast<int>(coins)));
    EXPECT_FALSE(gm_->dusman_kat_ekleme_noktasi[0]);
}

TEST_F(BattleSceneTest, DamagedLookAppearsAtThirtyPercentAndStaysAfterAHeal) {
    StartBattle(kThreeFloors, 1);
    FreezeEnemy();
    auto* floor = PlayerFloor(0)->GetComponent<kat_deneme>();
    GameObject* damaged = floor->transform()->GetChild(floor->DamagedChildIndex())->gameObject();
    // A full strength of 100 puts the threshold at 30: 30.5 still looks whole, and exactly 30
    // already looks damaged.
    ASSERT_EQ(floor->live_strong_total, 100);
    floor->live_strong = 30.5f;
    world_->RunFrames(2);
    EXPECT_FALSE(damaged->activeSelf());
    floor->live_strong = 30;
    world_->RunFrames(2);
    EXPECT_TRUE(damaged->activeSelf());
    // One potion adds 50, so 30 becomes 80. The second would reach 130 and is capped at the full
    // 100.
    floor->IlestirIksir(0);
    EXPECT_FLOAT_EQ(floor->live_strong, 80);
    floor->IlestirIksir(0);
    EXPECT_FLOAT_EQ(floor->live_strong, 100);
    world_->RunFrames(2);
    // Full strength again, but the damaged look is not taken back.
    EXPECT_TRUE(damaged->activeSelf());
}

TEST_F(BattleSceneTest, ShakesEndAtTheFloorsCreationX) {
    StartBattle(kThreeFloors, 1);
    FreezeEnemy();
    auto* floor = EnemyFloor(0)->GetComponent<dusman_kat_deneme>();
    float x0 = floor->orginalPozitionX;
    EXPECT_FLOAT_EQ(x0, floor->transform()->position().x);
    // Each shake starts three frames after the last, while that one is still moving the floor. A
    // shake that returned to wherever it began would leave the floor shifted, so all must return
    // to the x stored at creation.
    for (int i = 0; i < 3; ++i) {
        floor->Salla();
        world_->RunFrames(3);
    }
    EXPECT_NE(floor->transform()->position().x, x0);
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(floor->transform()->position().x, x0);
}

TEST_F(BattleSceneTest, TutorialHandsOnlyOnLevelOne) {
    StartBattle(kThreeFloors, 1);
    EXPECT_TRUE(gm_->hendBen->activeSelf());
    Tap(PlayerFloor(0));
    // The hint follows the player: a tap on an own floor moves the hand to the enemy, and a tap on
    // the enemy puts it away.
    EXPECT_FALSE(gm_->hendBen->activeSelf());
    EXPECT_TRUE(gm_->hendDusman->activeSelf());
    Tap(EnemyFloor(0));
    EXPECT_FALSE(gm_->hendDusman->activeSelf());

    // NewWorld builds the next world before it lets go of the one in world_, so the first battle
    // is dropped here to keep the two from overlapping.
    world_.reset();
    StartBattle(kThreeFloors, 2);
    for (GameObject* hand : {gm_->hendBen.get(), gm_->hendDusman.get(), gm_->hendOyunBitti.get()})
        EXPECT_FALSE(hand->activeSelf());
}

TEST_F(BattleSceneTest, BrokenSlotsAreLeftOutAndTheBattleStaysWinnable) {
    // The messages come while StartBattle sets up the scene, so capturing has to begin before it.
    engine::LogCapture log;
    // Slot 1 names a floor type that has no resource.
    StartBattle(PlayerModel{3, {0, 77, 0, -1, -1, -1}, {0, 0, 0, -1, -1, -1}}, 99999);
    EXPECT_TRUE(log.Contains("not a resource"));
    // Level 99999 lies past the end of the list, and the battle falls back to level 1 instead of
    // refusing to start.
    EXPECT_TRUE(log.Contains("playing level 1"));
    EXPECT_EQ(gm_->loadedLevelCPU, 1);
    EXPECT_NE(PlayerFloor(0), nullptr);
    // The broken slot stays empty and the floor above it keeps its own slot instead of moving
    // down.
    EXPECT_EQ(PlayerFloor(1), nullptr);
    EXPECT_NE(PlayerFloor(2), nullptr);
    // Two floors of 100 each. Counting the missing one would give 300, a total the tower could
    // never hold.
    EXPECT_FLOAT_EQ(gm_->PlayerPowerToplam, 200);
}

}  // namespace

namespace {

// The shipped content copied aside with a level list of our own, for the duration of a test.
class OwnLevelList {
  public:
    // The whole tree is copied because scenes and prefabs load from the same root as the level
    // list. The cache is cleared after the switch, or resources already loaded from the former
    // root would still be served.
    explicit OwnLevelList(const std::string& levelsJson) {
        folder_ = temp_.path();
        previous_ = engine::Content::Root();
        std::filesystem::copy(previous_, folder_, std::filesystem::copy_options::recursive);
        engine::Files::WriteAtomic(folder_ + "/resources/json/LevelsData.json", levelsJson);
        engine::Content::SetRoot(folder_);
        engine::Resources::ClearCache();
    }
    // Restores the root even when a failed ASSERT leaves the test early. The body of a destructor
    // runs before the members go, so the root no longer points into temp_ when that is destroyed.
    ~OwnLevelList() {
        engine::Content::SetRoot(previous_);
        engine::Resources::ClearCache();
    }

  private:
    engine::testing::TempFolder temp_;
    std::string folder_, previous_;
};

TEST_F(BattleSceneTest, AnEnemySlotNamingNoResourceIsClearedSoTheBattleStaysWinnable) {
    // Slot 1 has an unknown floor type, slot 2 an unknown weapon.
    OwnLevelList levels(
        R"({"Levels":[{"LevelNo":1,"KatSayisi":2,"Katlar":[0,55,0,-1,-1,-1],"Silahlar":[0,0,99,-1,-1,-1]}]})");
    engine::LogCapture log;
    StartBattle(kThreeFloors, 1);
    EXPECT_TRUE(log.Contains("the slot is cleared"));
    EXPECT_TRUE(gm_->dusman_kat_ekleme_noktasi[0]);
    EXPECT_FALSE(gm_->dusman_kat_ekleme_noktasi[1]);
    // An unknown weapon costs the slot its floor as well, although floor type 0 is valid.
    EXPECT_FALSE(gm_->dusman_kat_ekleme_noktasi[2]);
    EXPECT_FLOAT_EQ(gm_->DusmanPowerToplam, 100);
    // Slot 0 holds the only floor left, so its fall must end the battle; a cleared slot still
    // counted as standing would keep it going for ever.
    EnemyFloor(0)->GetComponent<dusman_kat_deneme>()->live_strong = 0;
    RunSeconds(0.5);
    EXPECT_TRUE(gm_->oyunBitti);
    EXPECT_TRUE(gm_->GetComponent<GameManagerButons>()->kazandimi);
}

}  // namespace

namespace {

// Adds nothing of its own; it gives the loss test a separate suite name with the scene helpers at
// hand.
class BattleLossTest : public BattleSceneTest {};

TEST_F(BattleLossTest, ALostBattlePaysTheLossRewardOfItsEnemyAndCountsOneLoss) {
    // The loss reward by the enemy's top floor index, as the result table gives it.
    const float kLossReward[] = {10, 15, 20, 30, 40, 50};
    for (int enemyFloors : {1, 3, 5}) {
        SCOPED_TRACE(enemyFloors);
        const int level = LevelWithEnemyFloors(enemyFloors);
        ASSERT_GT(level, 0);
        StartBattle(kThreeFloors, level);
        // Every round shares one save, so the balance is set back to 1000 each time, after
        // StartBattle has done its own writing to the save.
        engine::Preferences::SetFloat(PrefKeys::para, 1000);
        engine::Preferences::SetInt(PrefKeys::zorluk, 2);
        FreezeEnemy();
        float floorCoins = 0;
        // A one-floor enemy is left alone, because destroying its only floor would win the battle
        // instead of losing it.
        if (enemyFloors > 1) {
            auto* floor = EnemyFloor(0)->GetComponent<dusman_kat_deneme>();
            // Read before the strength is zeroed, as the payment goes by the full value.
            floorCoins = dusman_kat_deneme::PuanFor(floor->live_strong);
            floor->live_strong = 0;
            RunSeconds(0.5);
        }
        for (int slot = 0; slot < 3; ++slot) PlayerFloor(slot)->GetComponent<kat_deneme>()->live_strong = 0;
        RunSeconds(3);  // the referee ticks many times after the end

        ASSERT_TRUE(gm_->oyunBitti);
        // With three enemy floors the reward is entry 2, 20 coins. If the fallen floor had a
        // strength of 100 it adds 10, so 30 are paid and the balance becomes 1030.
        const float paid = kLossReward[enemyFloors - 1] + floorCoins;
        // The referee keeps ticking after the end, so paying on every tick would show here as a
        // larger balance, and the stored difficulty below would rise by more than one.
        EXPECT_FLOAT_EQ(engine::Preferences::GetFloat(PrefKeys::para), 1000 + paid);
        EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::zorluk), 3);
        auto* buttons = gm_->GetComponent<GameManagerButons>();
        ASSERT_NE(buttons, nullptr);
        EXPECT_EQ(BattleText::Get(buttons->looseParaText.get()),
                  "+" + std::to_string(static_cast<int>(paid)));
        // The two parts of the amount, apart: the level's reward and the coins the floors dropped.
        EXPECT_EQ(BattleText::Get(buttons->looseDetailText.get()),
                  "level reward " + std::to_string(static_cast<int>(kLossReward[enemyFloors - 1])) +
                      " + coins collected " + std::to_string(static_cast<int>(floorCoins)));
        // Ends this battle before the next round builds its world. gm_ points into the old one
        // until StartBattle sets it again.
        world_.reset();
    }
}

}  // namespace
