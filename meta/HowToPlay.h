#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine

// The how-to-play pages: one picture and one text per page, previous and next buttons, and on the last
// page a play button that starts the stored level through the start menu.
class HowToPlay : public engine::Component {
  public:
    engine::Ref<engine::GameObject> PanelHowtoplay;
    engine::Ref<engine::GameObject> Resimler;
    engine::Ref<engine::GameObject> Yazilar;
    engine::Ref<engine::GameObject> LeftOk;
    engine::Ref<engine::GameObject> RightOk;
    engine::Ref<engine::GameObject> PlayOk;
    engine::Ref<engine::GameObject> StartMenagerItem;
    // Index of the last page.
    int sayi = 4;
    int aktifSayi = 0;

    void Start() override;
    void OpenHowtoplay();
    void CloseHowtoplay();
    void LeftBtn();
    void RightBtn();
    void Playgame();
    // Shows page aktifSayi and the buttons that fit it.
    void SayfaGoster();
};
