/*
 * Pages through a fixed run of pictures and texts and ends by starting a level. The page buttons
 * change only aktifSayi and then call SayfaGoster, which derives the visible page and buttons from
 * it, so code that sets aktifSayi must call SayfaGoster too. Opening and closing the panel leave
 * aktifSayi alone, so it reopens on the page last shown.
 */
#include "meta/HowToPlay.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Preferences.h"
#include "meta/PrefKeys.h"
#include "meta/SoundManager.h"
#include "meta/StartMenager.h"

using engine::GameObject;

namespace {

void Show(const engine::Ref<GameObject>& object, bool shown) {
    if (GameObject* go = object.get()) go->SetActive(shown);
}

void ShowOnlyPage(const engine::Ref<GameObject>& group, int last, int page) {
    GameObject* go = group.get();
    if (!go) return;
    engine::Transform* t = go->transform();
    // Children past `last` are left as they are; with last 4 and page 2, child 2 is on and 0, 1, 3
    // and 4 are off.
    for (int i = 0; i <= last && i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(i == page);
}

void ButtonSound() {
    if (SoundManager* sound = SoundManager::Instance) sound->ButtonSesiCal();
}

}  // namespace

void HowToPlay::Start() {
    Show(PanelHowtoplay, false);
    Show(LeftOk, false);
    Show(PlayOk, false);
    Show(RightOk, true);
    SayfaGoster();
}

void HowToPlay::SayfaGoster() {
    ShowOnlyPage(Resimler, sayi, aktifSayi);
    ShowOnlyPage(Yazilar, sayi, aktifSayi);
    // With sayi 4, page 0 offers only the right button, pages 1 to 3 left and right, and page 4
    // left and play.
    const bool first = aktifSayi <= 0;
    const bool last = aktifSayi >= sayi;
    Show(LeftOk, !first);
    Show(RightOk, !last);
    Show(PlayOk, last && !first);
}

void HowToPlay::OpenHowtoplay() {
    ButtonSound();
    Show(PanelHowtoplay, true);
}

void HowToPlay::CloseHowtoplay() {
    ButtonSound();
    Show(PanelHowtoplay, false);
}

void HowToPlay::LeftBtn() {
    ButtonSound();
    aktifSayi = std::max(0, aktifSayi - 1);
    SayfaGoster();
}

void HowToPlay::RightBtn() {
    ButtonSound();
    aktifSayi = std::min(sayi, aktifSayi + 1);
    SayfaGoster();
}

void HowToPlay::Playgame() {
    Show(PanelHowtoplay, false);
    GameObject* holder = StartMenagerItem.get();
    StartMenager* menu = holder ? holder->GetComponent<StartMenager>() : nullptr;
    if (!menu) {
        engine::Log::Error("HowToPlay: StartMenagerItem carries no StartMenager; the level cannot start");
        return;
    }
    // Before the first run "levelcpu" reads 0; level 1 is the one to start then.
    menu->LevelPlayFrom(std::max(1, engine::Preferences::GetInt(PrefKeys::levelcpu)));
}
