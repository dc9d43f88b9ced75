#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The studio's offer file "bonus-android.txt".
struct BonusSuperModel {
    int aktif = 0;
    // 1 shield, 2 potion, 3 freeze, 4 bomb, 5 coins.
    int tur = 0;
    std::string onek;
    int bonus = 0;
    // The offer's identity, also the preference key that marks it as claimed.
    std::string kod;

    // Parses the file; false (with `error` set) when it is not JSON or a member has the wrong type.
    static bool Parse(const std::string& text, BonusSuperModel& out, std::string& error);
};

// The super-bonus offer of a menu scene: it downloads the studio's offer file, shows the offer while it
// is open and not yet claimed, and pays it once for the next watched rewarded video.
class BonusSuper : public engine::Component {
  public:
    static constexpr const char* kFileName = "bonus-android.txt";

    engine::Ref<engine::GameObject> PanelBonusSuper;
    engine::Ref<engine::Text> paraText, genelParaText;
    engine::Ref<engine::GameObject> kalkanImg, iksirImg, dondurmaImg, atestopuImg;
    // The note that says what the watched video gave ("Super bonus: +3 Potion"), shown for a while.
    engine::Ref<engine::GameObject> odulIpucu;
    engine::Ref<engine::Text> odulYazi;
    static constexpr float kOdulIpucuSaniye = 3;
    // The studio's address; empty means the deployment setting (MoreGames::StudioAddress).
    std::string adres;
    bool jsunYuklendi = false;
    float detatimeKontrolu = 0;
    BonusSuperModel model;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void VideoVar();
    void VideoYok();
    // The offer panel's button: plays the button sound and starts the rewarded video.
    void VideoGoster();
    // The offer's close button: hides the offer until the menu is opened again; it stays unclaimed.
    void Kapat();

    // Arms the offer from the file's text when it is on, valid and not claimed yet.
    void Isle(const std::string& text);
    // Why an offer cannot be armed ("" when it can): a preference key of the game or of the
    // publisher layer as `kod` would let the offer overwrite that value.
    static std::string Reddet(const BonusSuperModel& offer);

    // The name of what an offer of `tur` gives, in the current language ("Potion", "coins").
    static std::string OdulAdi(int tur);

  private:
    void Ode();
    void OdulIpucuGoster();

    bool kapatildi_ = false;
};
