/*
 * Shows and hides one panel on button presses, with the button sound, through two helpers that do
 * nothing when the panel reference or the sound manager is unset.
 */
#include "meta/GunlukOdul.h"

#include "engine/core/GameObject.h"
#include "meta/SoundManager.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* go = object.get()) go->SetActive(shown);
}
void ButtonSound() {
    if (SoundManager* sound = SoundManager::Instance) sound->ButtonSesiCal();
}
}  // namespace

void GunlukOdul::Start() {
    Show(PanelGunlukOdul, false);
}

void GunlukOdul::OpenGunlukOdul() {
    ButtonSound();
    Show(PanelGunlukOdul, true);
}

void GunlukOdul::CloseGunlukOdul() {
    ButtonSound();
    Show(PanelGunlukOdul, false);
}
