#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Advert;
class Text;

// The advert on screen: a full-screen panel over everything, with what plays, a countdown and a close
// button. Real time drives it, so a paused game does not hold the advert.
class AdOverlay : public Component {
  public:
    // Builds the overlay for `advert`, playing for `seconds`; it survives scene loads.
    static AdOverlay* Open(Advert& advert, double seconds);
    // Forgets the advert and removes the overlay (the advert was closed or is going away).
    void Detach();

    double secondsLeft() const { return left_; }
    // The close button's call (also for tests and scripted players).
    void CloseClicked();

    void Update() override;
    void OnDestroy() override;

  private:
    void ShowCountdown();
    Advert* advert_ = nullptr;
    double left_ = 0;
    Ref<Text> countdown_;
};

}  // namespace engine
