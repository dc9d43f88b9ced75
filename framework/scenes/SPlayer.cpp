/*
 * Creates one persistent object on demand and uses its frame update to advance the tween clock
 * first and the dialog manager second. The presenter map and its generation number are
 * function-local statics, so they are built on first use and outlive the component. Destroying the
 * component clears tweens and disposed dialogs but leaves the presenters in place.
 */
#include "framework/scenes/SPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/scenes/SDialogManager.h"
#include "framework/tween/tw.h"

namespace {
engine::Ref<SPlayer>& Instance() {
    static engine::Ref<SPlayer> instance;
    return instance;
}
int& Generation() {
    static int generation = 0;
    return generation;
}
}  // namespace

SPlayer* SPlayer::Current() {
    if (SPlayer* player = Instance().get()) return player;
    if (!engine::World::HasCurrent()) return nullptr;
    engine::GameObject* object = engine::GameObject::Create("[SPlayer]");
    engine::Object::DontDestroyOnLoad(object);
    SPlayer* player = object->AddComponent<SPlayer>();
    Instance() = player;
    return player;
}

std::unordered_map<std::type_index, std::shared_ptr<void>>& SPlayer::Presenters() {
    static std::unordered_map<std::type_index, std::shared_ptr<void>> presenters;
    return presenters;
}

void SPlayer::ClearPresenters() {
    Presenters().clear();
    // A holder of a cached presenter can compare the number it saw with presenterGeneration():
    // once 0 has become 1, its copy is stale.
    ++Generation();
}

int SPlayer::presenterGeneration() {
    return Generation();
}

void SPlayer::Update() {
    // The framework clock is unscaled: a paused game keeps its UI animations running.
    tw::UpdateTweenX(engine::Time::unscaledDeltaTime());
    SDialogManager::Instance().Update();
}

void SPlayer::OnDestroy() {
    tw::ClearAllTween();
    SDialogManager::Instance().ReleaseDisposed();
}
