// The studio's offer file "bonus-android.txt": parse, judge whether the offer may be armed, arm it on a
// menu's offer object and pay it for a watched rewarded video, as the menu does. A paid offer is claimed: the
// same file arms nothing again.
#include <string>

#include "FuzzSupport.h"
#include "battle/BonusSuper.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Text.h"
#include "meta/ReklamStart.h"

namespace {

// The menu's offer object with its texts and stock pictures, made once. No frame is run, so the object never
// starts its own download; the input arrives as the download's answer would.
BonusSuper& Offer() {
    static engine::World* world = [] {
        auto* made = new engine::World();
        made->SetRenderingEnabled(false);
        return made;
    }();
    (void)world;
    static BonusSuper* offer = [] {
        auto* made = engine::GameObject::Create("BonusSuper")->AddComponent<BonusSuper>();
        made->PanelBonusSuper = engine::GameObject::Create("PanelBonusSuper");
        made->paraText = engine::GameObject::Create("paraText")->AddComponent<engine::Text>();
        made->genelParaText = engine::GameObject::Create("para")->AddComponent<engine::Text>();
        made->kalkanImg = engine::GameObject::Create("kalkan");
        made->iksirImg = engine::GameObject::Create("iksir");
        made->dondurmaImg = engine::GameObject::Create("dondurma");
        made->atestopuImg = engine::GameObject::Create("atestopu");
        return made;
    }();
    return *offer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string text(fuzz::Text(data, size));
    BonusSuperModel parsed;
    std::string error;
    if (!BonusSuperModel::Parse(text, parsed, error)) return 0;

    // Each offer meets a fresh store, so earlier inputs' claims do not decide this one.
    engine::Preferences::DeleteAll();
    (void)BonusSuper::Reddet(parsed);
    BonusSuper& offer = Offer();
    offer.jsunYuklendi = false;
    offer.model = BonusSuperModel();
    offer.Isle(text);
    if (!offer.jsunYuklendi) return 0;

    ReklamStart::videoReveded = true;  // a rewarded video was watched
    ReklamStart::videoIsteyen = nullptr;
    offer.detatimeKontrolu = 1;
    offer.Update();
    if (offer.jsunYuklendi || ReklamStart::videoReveded) fuzz::Fail();
    if (engine::Preferences::GetString(offer.model.kod) != offer.model.kod) fuzz::Fail();
    offer.Isle(text);
    if (offer.jsunYuklendi) fuzz::Fail();
    return 0;
}
