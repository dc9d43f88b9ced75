#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The studio's offer file "bonus-android.txt".
// The numbers are read as 64-bit so that a value past 32 bits is seen as it is, never as its wrapped rest.
struct BonusSuperModel {
    int64_t aktif = 0;
    // 1 shield, 2 potion, 3 freeze, 4 bomb, 5 coins.
    int64_t tur = 0;
    std::string onek;
    int64_t bonus = 0;
    // The offer's identity, also the preference key that marks it as claimed.
    std::string kod;

    // The largest amount an offer may give.
    static constexpr int64_t kBonusMax = 1'000'000;
    // The longest `kod`; it is made of letters, digits, '_', '.' and '-'.
    static constexpr size_t kKodMaxLength = 64;

    // Parses the file; false (with `error` set) when it is not JSON, a member has the wrong type or a
    // number does not fit 64 bits.
    static bool Parse(const std::string& text, BonusSuperModel& out, std::string& error);
};

// The super-bonus offer of a menu scene: it downloads the studio's offer file, shows the offer while it
// is open and not yet claimed, and pays it once for the next watched rewarded video.
class BonusSuper : public engine::Component {
  public:
    static constexpr const char* kFileName = "bonus-android.txt";
    // The largest offer file downloaded; an offer is a few dozen bytes.
    static constexpr size_t kFileMaxBytes = 1024 * 1024;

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
    // Why an offer that is on cannot be armed ("" when it can): a number out of its range, or a `kod` that
    // is no plain name, is a preference key of the game or of the publisher layer (engine::PrefKeyRegistry)
    // or already holds another value, any of which would let the offer overwrite what the game keeps.
    static std::string Reddet(const BonusSuperModel& offer);

    // The name of what an offer of `tur` gives, in the current language ("Potion", "coins").
    static std::string OdulAdi(int tur);

  private:
    void Ode();
    void OdulIpucuGoster();

    bool kapatildi_ = false;
};
