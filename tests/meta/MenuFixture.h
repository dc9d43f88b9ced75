/*
 * Prepares a complete menu environment for each test and takes it down again. Component types and
 * scenes are registered before the world is made, so a test can load a scene by name at once. The
 * static callback lists, time scale and scene registry are shared by the whole process, which is
 * why they are put back to a known state.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SaveFixture.h"
#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "meta/MetaComponents.h"
#include "meta/SoundManager.h"

// A fresh data folder, a world with the silent audio back-end, and every component the menu scenes use.
class MenuFixture : public SaveFixture {
  protected:
    void SetUp() override {
        SaveFixture::SetUp();
        engine::RegisterCameraComponent();
        engine::RegisterRenderComponents();
        engine::RegisterUiComponents();
        engine::RegisterAnimComponents();
        engine::RegisterAudioComponents();
        RegisterMetaComponents();
        SoundManager::MusicStatusChanged.clear();
        SoundManager::SoundStatusChanged.clear();
        engine::Time::SetTimeScale(1);
        engine::SceneManager::Reset();
        engine::SceneManager::RegisterScenesIn(engine::Content::ScenesRoot());
        world = std::make_unique<engine::World>();
        audio = world->AddModule<engine::AudioModule>(engine::AudioModule::Mode::Null);
    }
    // The world goes first, so its components are destroyed while the scene manager and the
    // callback lists are still in place. After that, audio points to a module that no longer
    // exists.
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

    std::unique_ptr<engine::World> world;
    engine::AudioModule* audio = nullptr;
};
