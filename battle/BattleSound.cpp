/*
 * Passes the battle's sound requests on to the scene's SoundManager and drops them when there is
 * none. Each call finds the manager anew, so no pointer is kept across scene changes.
 */
#include "battle/BattleSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "meta/SoundManager.h"

namespace {
// The scene search is only the fallback for when Instance is not set.
SoundManager* Manager() {
    if (SoundManager::Instance) return SoundManager::Instance;
    engine::GameObject* go = engine::GameObject::Find("/SoundManager");
    return go ? go->GetComponent<SoundManager>() : nullptr;
}
}  // namespace

void BattleSound::Cal(engine::Component* owner, const std::string& name) {
    SoundManager* sm = Manager();
    if (!sm) return;
    // A missing owner or audio source goes on to the manager as null; the call is not dropped.
    engine::AudioSource* source = owner ? owner->GetComponent<engine::AudioSource>() : nullptr;
    sm->Cal(source, name);
}

bool BattleSound::SoundOn() {
    SoundManager* sm = Manager();
    return !sm || sm->soundaktifmi;
}

void BattleSound::MuzikSesiAyarla(float volume, bool fade) {
    if (SoundManager* sm = Manager()) sm->MuzikSesiAyarla(volume, fade);
}
