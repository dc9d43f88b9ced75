#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The watch-video offer of a menu scene: the button shows its available look while a rewarded video is
// ready, and a watched video pays 250 coins into the stored balance, both coin texts and the shop's
// working balance.
class ReklamMenager : public engine::Component {
  public:
    engine::Ref<engine::GameObject> videoAktif, videoPasif;
    engine::Ref<engine::Text> Para, GenelPara, SatisGenelPara;
    float detatimeKontrolu = 0;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void VideoVar(std::string para);
    void VideoYok();
    // The watch-video button.
    void VideoIzle();

  private:
    void Poll();
    int shownLook_ = -1;  // 1 available, 0 unavailable, -1 not set yet
};
