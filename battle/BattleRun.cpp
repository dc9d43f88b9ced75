/*
 * Plays one bot battle without a window and reports how it ended. Play resets the state that
 * outlives a World (random seed, input, difficulty), builds a World with silent audio, loads
 * "level", adds the bot and steps frames until Decided answers or the time limit passes. The World
 * is a local, so it ends with the call, and battles can be played one after another in a process.
 */
#include "battle/BattleRun.h"

#include <chrono>
#include <cstdio>
#include <cstring>

#include "battle/BattleBot.h"
#include "battle/BattleComponents.h"
#include "battle/GameManagerButons.h"
#include "battle/GameMenager.h"
#include "engine/EngineModules.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

std::optional<BattleOutcome> BattleRun::Play(const Settings& settings, double* frameLoopSeconds) {
    engine::Random::InitState(settings.seed);
    engine::Input::Reset();
    engine::ScriptedInput::Clear();
    // A fresh process starts at the first difficulty level.
    GameMenager::zorluk = 1;

    engine::World world;
    world.SetRenderingEnabled(false);
    // The caller's modules first (the app's set), then whatever the battle needs that is still missing.
    if (settings.addModules) settings.addModules(world);
    engine::AddEngineModules(world, engine::AudioModule::Mode::Null);
    RegisterBattleComponents();
    engine::SceneManager::RegisterScenesIn(engine::Content::ScenesRoot());
    if (!engine::SceneManager::LoadSceneNow("level")) {
        engine::Log::Error("BattleRun: there is no scene \"level\"");
        return std::nullopt;
    }
    // Created after the scene load, so the load cannot remove it.
    engine::GameObject* bot = engine::GameObject::Create("BattleBot");
    bot->AddComponent<BattleBot>()->bonuses = settings.bonuses;

    // A fixed step: engine time advances by the frame count, not the wall clock, so a battle runs
    // as fast as the machine allows.
    const double frame = 1.0 / 60.0;
    auto started = std::chrono::steady_clock::now();
    std::optional<BattleOutcome> outcome;
    // The outcome is asked for before the limit, so a battle decided in the last frame still
    // counts.
    while (!(outcome = Decided()) && engine::Time::timeAsDouble() < settings.limitSeconds)
        world.RunFrame(frame);
    if (frameLoopSeconds)
        *frameLoopSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!outcome) {
        engine::Log::Error("BattleRun: the battle was not decided within " +
                           std::to_string(static_cast<int>(settings.limitSeconds)) + " s");
        return std::nullopt;
    }
    return outcome;
}

std::optional<BattleOutcome> BattleRun::Decided() {
    GameMenager* gm = GameMenager::Find();
    const GameManagerButons* result = gm ? gm->GetComponent<GameManagerButons>() : nullptr;
    if (!result || !result->Outcome().decided) return std::nullopt;
    return result->Outcome();
}

long BattleRun::PeakResidentKb() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kb = 0;
    // The line looks like "VmHWM:   51200 kB"; strtol skips the blanks and stops at the unit,
    // giving 51200.
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::strtol(line + 6, nullptr, 10);
    std::fclose(f);
    return kb;
}
