#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SaveFixture.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "meta/MetaComponents.h"
#include "meta/SoundManager.h"

inline constexpr const char* kBattleTypes =
    "unknown component type '(BonusSuper|kat_deneme|dusman_kat_deneme|BenSilah[0-9]+)'";

// A fresh data folder, a world with the silent audio back-end, and every component the menu scenes use.
class MenuFixture : public SaveFixture {
  protected:
    void SetUp() override {
        SaveFixture::SetUp();
        RegisterMetaComponents();
        SoundManager::MusicStatusChanged.clear();
        SoundManager::SoundStatusChanged.clear();
        engine::Time::SetTimeScale(1);
        engine::SceneManager::Reset();
        engine::SceneManager::RegisterScenesIn(engine::Content::ScenesRoot());
        world = std::make_unique<engine::World>();
        audio = world->AddModule<engine::AudioModule>(engine::AudioModule::Mode::Null);
    }
    void TearDown() override {
        world.reset();
        engine::SceneManager::Reset();
        SoundManager::MusicStatusChanged.clear();
        SoundManager::SoundStatusChanged.clear();
        SaveFixture::TearDown();
    }

    // Runs frames of 1/60 s for about `seconds`.
    void RunFor(double seconds) { world->RunFor(seconds); }
    engine::GameObject* Find(const std::string& path) { return engine::GameObject::Find(path); }
    // The cast holds because SetUp adds the audio module in Null mode.
    const engine::NullAudioBackend& backend() {
        return static_cast<const engine::NullAudioBackend&>(audio->backend());
    }

    // The menu scenes also name the battle layer's types (the start menu's super-bonus offer, the floors
    // and weapons the shop shows), which a test of this layer cannot register.
    testsupport::ExpectLoggedError battleTypes_{kBattleTypes, testsupport::ExpectLoggedError::Need::Maybe};
    std::unique_ptr<engine::World> world;
    engine::AudioModule* audio = nullptr;
};
