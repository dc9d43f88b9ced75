#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleComponents.h"
#include "battle/BattleRun.h"
#include "battle/GameManagerButons.h"
#include "battle/GameMenager.h"
#include "battle/PlayerWeapon.h"
#include "battle/dusman_kat_deneme.h"
#include "battle/kat_deneme.h"
#include "engine/EngineModules.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Http.h"
#include "engine/platform/Preferences.h"
#include "meta/LevelDataList.h"
#include "meta/PrefKeys.h"
#include "meta/SaveData.h"
#include "support/FreshDataFolder.h"
#include "support/LoggedErrors.h"

// The first shipped level whose enemy has `floors` floors (0 when none has).
inline int LevelWithEnemyFloors(int floors) {
    auto list = LevelDataList::LoadShipped();
    // KatSayisi is the top floor's index and levels count from 1: if the entry at index 4 is the
    // first with KatSayisi 2, asking for 3 floors returns 5.
    for (size_t i = 0; i < list.Levels.size(); ++i)
        if (list.Levels[i].KatSayisi + 1 == floors) return static_cast<int>(i) + 1;
    return 0;
}

// Three floors of type 0, each with the first weapon.
inline const PlayerModel kThreeFloors{3, {0, 0, 0, -1, -1, -1}, {0, 0, 0, -1, -1, -1}};

// A fresh save (own data folder and preference store) for each test, with every battle component known;
// an error logged during the test fails it.
class FreshSaveFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(folder_.empty());
        RegisterBattleComponents();
        engine::Time::SetTimeScale(1);
    }
    void TearDown() override {
        world_.reset();
        engine::Time::SetTimeScale(1);
        // A scene's download (the offer file, the games list) started in a world without the HTTP module
        // would otherwise answer into whichever test polls next.
        engine::Http::Shutdown();
    }
    std::string File(const std::string& name) const { return data_.File(name); }

    // A new headless world with the engine's modules, no input queued and the shipped scenes known; the
    // scene is the test's to load.
    void NewWorld() {
        engine::Input::Reset();
        engine::ScriptedInput::Clear();
        world_ = std::make_unique<engine::World>();
        world_->SetRenderingEnabled(false);
        engine::AddEngineModules(*world_, engine::AudioModule::Mode::Null);
        engine::SceneManager::RegisterScenesIn(engine::Content::ScenesRoot());
    }

    testsupport::FreshDataFolder data_;
    const std::string& folder_ = data_.path();
    std::unique_ptr<engine::World> world_;
};

// The battle scene "level" loaded headless for a given tower and level, with helpers to reach its
// floors and weapons and to tap them.
class BattleFixture : public FreshSaveFixture {
  protected:
    void StartBattle(const PlayerModel& tower, int level, uint64_t seed = 1) {
        SaveData::IlkKayit();
        SaveData::WritePlayer(tower);
        engine::Preferences::SetInt(PrefKeys::levelcpu, level);
        GameMenager::zorluk = 1;
        engine::Random::InitState(seed);
        NewWorld();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("level"));
        world_->RunFrame(1.0 / 60);  // set-up runs before the first step
        gm_ = GameMenager::Find();
        ASSERT_NE(gm_, nullptr);
        ASSERT_TRUE(gm_->katlarDuzenlendi);
    }

    engine::GameObject* PlayerFloor(int slot) const { return FloorAt(gm_->kat_ekleme_noktasi, slot); }
    engine::GameObject* EnemyFloor(int slot) const { return FloorAt(gm_->dusman_kat_ekleme_noktasi, slot); }
    PlayerWeapon* WeaponOf(engine::GameObject* floor) const {
        if (!floor) return nullptr;
        // A floor's first child is the mount, and the weapon is the mount's first child. An empty
        // mount means an unarmed floor and gives nullptr.
        engine::Transform* mount = floor->transform()->GetChild(0);
        return mount->childCount() ? mount->GetChild(0)->gameObject()->GetComponent<PlayerWeapon>() : nullptr;
    }
    static engine::Vector2 At(engine::GameObject* go) {
        engine::Vector3 p = go->transform()->position();
        return {p.x, p.y};
    }
    // Queues a tap and runs the two frames it takes.
    void Tap(engine::GameObject* go) {
        engine::ScriptedInput::TapWorld(At(go));
        world_->RunFrames(2);
    }
    void RunSeconds(double seconds) { world_->RunFor(seconds); }

    GameMenager* gm_ = nullptr;

  private:
    static engine::GameObject* FloorAt(const std::vector<engine::Ref<engine::GameObject>>& anchors,
                                       int slot) {
        // The slot must not be negative. A slot past the end, a missing anchor and an anchor with
        // no floor on it all give nullptr, so a test can ask whether a floor is gone.
        if (slot >= static_cast<int>(anchors.size())) return nullptr;
        engine::GameObject* a = anchors[slot].get();
        if (!a || a->transform()->childCount() == 0) return nullptr;
        return a->transform()->GetChild(0)->gameObject();
    }
};
