#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The battle scene's advert controller: after a win it counts towards the interstitial, and once a
// battle has ended it offers the rewarded video on the result panel and pays 250 coins for it.
class ReklamMenagerLevel : public engine::Component {
  public:
    engine::Ref<engine::GameObject> GameMen;
    engine::Ref<engine::GameObject> videoAktif, videoAktifGameOver;
    engine::Ref<engine::Text> ToplamPara, ToplamParaGameOver;
    // A battle has ended during this run of the app.
    static bool oyunBitti;
    // A scene setting: hides both offers at every poll.
    bool videoGosterildimi = false;
    float detatimeKontrolu = 0;
    // Set by the battle's result: whether the battle just ended was won.
    bool kazandimi = false;
    // Coins paid for videos watched since this battle ended (the result panel's breakdown shows them).
    float videoOdulu = 0;

    static constexpr float kInterstitialDelay = 1;
    static constexpr int kWinsPerInterstitial = 5;

    // The scene's controller, found by its object's name "ReklamMenagerLevel"; null when the scene has none.
    static ReklamMenagerLevel* Find();

    void Update() override;
    void OnDestroy() override;

    // Called by the referee after a won battle.
    void OyunBitti();
    // Called by the result controller when the battle ends, won or lost.
    void SonucBildir(bool kazandi);
    void VideoVar();
    void VideoYok();
    // The watch-video buttons of both result panels.
    void VideoIzle();

  private:
    void InterstitialCheck();
    void Poll();
    bool ended_ = false;
};
