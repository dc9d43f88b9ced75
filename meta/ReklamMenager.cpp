/*
 * Keeps the advert button in step with whether a video is ready, and pays the reward after one.
 * Start and Update lead to Poll, which asks ReklamStart for both.
 */
#include "meta/ReklamMenager.h"

#include "account/pay/ShopCoinHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "meta/FloatText.h"
#include "meta/ReklamStart.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool show) {
    if (engine::GameObject* go = object.get()) go->SetActive(show);
}
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->text = value;
}
}  // namespace

void ReklamMenager::Start() {
    Poll();
}

void ReklamMenager::Update() {
    detatimeKontrolu += engine::Time::deltaTime();
    // Polls about every 0.05 seconds: with frames of 0.02, the sum reaches 0.06 on the third and
    // starts again from 0.
    if (static_cast<double>(detatimeKontrolu) <= 0.05) return;
    detatimeKontrolu = 0;
    Poll();
}

void ReklamMenager::Poll() {
    int look = ReklamStart::VideoHazir() ? 1 : 0;
    // The panels are touched only when readiness changes, not on each poll.
    if (look != shownLook_) {
        shownLook_ = look;
        if (look)
            VideoVar("+" + FloatText(ReklamStart::kOdul));
        else
            VideoYok();
    }
    // Payment happens only after OdulAl returns true for this component.
    if (!ReklamStart::OdulAl(this)) return;
    float balance = ReklamStart::ParaKaydet(ReklamStart::kOdul);
    SetText(GenelPara, FloatText(balance));
    SetText(SatisGenelPara, FloatText(balance));
    UserLogin::ShopCoinHooks::SetShopBalance(balance);
}

void ReklamMenager::VideoVar(std::string para) {
    SetText(Para, para);
    Show(videoAktif, true);
    Show(videoPasif, false);
}

void ReklamMenager::VideoYok() {
    Show(videoAktif, false);
    Show(videoPasif, true);
}

void ReklamMenager::VideoIzle() {
    if (!ReklamStart::VideoGoster(this)) VideoYok();
}

void ReklamMenager::OnDestroy() {
    ReklamStart::Birak(this);
}
