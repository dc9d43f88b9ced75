/*
 * Drives the adverts of the battle scene by polling ReklamStart rather than by callbacks. The
 * battle's result reaches SonucBildir, which marks this battle as ended; a loss turns the polling
 * on at once, a win turns it on through the delayed InterstitialCheck. From then on Update calls
 * Poll about every 0.05 seconds, which switches the offers and collects a reward that belongs to
 * this object.
 */
#include "meta/ReklamMenagerLevel.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "meta/FloatText.h"
#include "meta/ReklamStart.h"

// Static, so the polling stays on in later battles; `ended_` belongs to one controller and keeps a
// new battle from updating its offers early.
bool ReklamMenagerLevel::oyunBitti = false;

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool show) {
    if (engine::GameObject* go = object.get()) go->SetActive(show);
}
// The whole text as a finite number; nothing for "", "12abc" or "inf".
bool ParseFloat(const std::string& text, float& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    float value = std::strtof(text.c_str(), &end);
    // strtof accepts "inf" and stops quietly at the first foreign character, hence the checks on
    // the value and on `end`; errno reports a number out of range.
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}
}  // namespace

ReklamMenagerLevel* ReklamMenagerLevel::Find() {
    engine::GameObject* go = engine::GameObject::Find("ReklamMenagerLevel");
    return go ? go->GetComponent<ReklamMenagerLevel>() : nullptr;
}

void ReklamMenagerLevel::OyunBitti() {
    Invoke("InterstitialCheck", kInterstitialDelay, [this] { InterstitialCheck(); });
}

void ReklamMenagerLevel::InterstitialCheck() {
    ReklamStart::FullScrean_int += 1;
    // The count is cleared only when the advert was shown. If none is loaded at win 5, the count
    // stays at 5 and win 6 tries again.
    if (ReklamStart::FullScrean_int >= kWinsPerInterstitial && ReklamStart::Fullscrean_show())
        ReklamStart::FullScrean_int = 0;
    oyunBitti = true;
}

void ReklamMenagerLevel::SonucBildir(bool kazandi) {
    kazandimi = kazandi;
    ended_ = true;
    // A loss starts the reward polling too, so the loss panel's offer pays in the first battle already.
    if (!kazandi) oyunBitti = true;
}

void ReklamMenagerLevel::Update() {
    if (!oyunBitti) return;
    // Unscaled time keeps the polling alive while the game's time scale is zero.
    detatimeKontrolu += engine::Time::unscaledDeltaTime();
    if (static_cast<double>(detatimeKontrolu) <= 0.05) return;
    detatimeKontrolu = 0;
    Poll();
}

void ReklamMenagerLevel::Poll() {
    if (videoGosterildimi)
        VideoYok();
    else if (ended_)
        ReklamStart::VideoHazir() ? VideoVar() : VideoYok();
    // OdulAl clears the pending reward as it answers true, so the coins must be paid on this pass.
    if (!ReklamStart::OdulAl(this)) return;
    // The coins are stored first; the panel's number follows when it reads as one.
    ReklamStart::ParaKaydet(ReklamStart::kOdul);
    videoOdulu += ReklamStart::kOdul;
    engine::Text* total = (kazandimi ? ToplamPara : ToplamParaGameOver).get();
    // A missing text skips only the display; the coins are already stored.
    if (!total) return;
    float shown = 0;
    if (ParseFloat(total->text, shown)) {
        // A total shown as a gain ("+60") stays one ("+310").
        const bool signed_ = !total->text.empty() && total->text[0] == '+';
        total->text = (signed_ ? "+" : "") + FloatText(shown + ReklamStart::kOdul);
    } else {
        engine::Log::Warning("ReklamMenagerLevel: the coin total \"" + total->text +
                             "\" is not a number; it is left as it is");
    }
}

void ReklamMenagerLevel::VideoVar() {
    Show(videoAktif, kazandimi);
    Show(videoAktifGameOver, !kazandimi);
}

void ReklamMenagerLevel::VideoYok() {
    Show(videoAktif, false);
    Show(videoAktifGameOver, false);
}

void ReklamMenagerLevel::VideoIzle() {
    if (!ReklamStart::VideoGoster(this)) VideoYok();
}

void ReklamMenagerLevel::OnDestroy() {
    // Without this, a reward for this object would stay reserved for a consumer that no longer
    // asks.
    ReklamStart::Birak(this);
}
