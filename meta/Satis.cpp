#include "meta/Satis.h"

#include "account/pay/CoinBalance.h"
#include "account/ui/LoginUIManager.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Text.h"
#include "meta/FloatText.h"
#include "meta/PrefKeys.h"
#include "meta/ShopMenager.h"

namespace {
engine::Ref<Satis>& Current() {
    static engine::Ref<Satis> current;
    return current;
}
}  // namespace

Satis* Satis::instance() {
    return Current().get();
}

void Satis::Awake() {
    Current() = this;
}

void Satis::OnDestroy() {
    // A newer panel may have registered itself before this one is destroyed, so the reference is
    // cleared only while it still points here.
    if (Current().get() == this) Current().reset();
}

void Satis::OpenGoodsList() {
    // The goods list takes the coin panel's place.
    if (ShopMenager* shop = ShopMenager::Find()) shop->CloseSatis();
    UserLogin::LoginUIManager::GuideToOpenShopDialog();
}

void Satis::ParaKaydet(float para) {
    // A refused credit leaves the balance as it was, and that is what the panel and the shop show.
    const float balance =
        UserLogin::CoinBalance::Credit(para, "the coin panel").value_or(UserLogin::CoinBalance::Read());
    for (const auto* text : {&GenelPara, &SatisGenelPara})
        if (engine::Text* t = text->get()) t->text = FloatText(balance);
    if (ShopMenager* shop = ShopMenager::Find()) shop->MagazaSatisParaAyarla(balance);
}
