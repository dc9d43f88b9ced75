#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Text;

// The advert on screen: a full-screen panel over everything, with what plays, a countdown and a close
// button. Real time drives it, so a paused game does not hold the advert.
class AdOverlay : public Component {
  public:
    // What the overlay reports to whoever showed it.
    struct Callbacks {
        // The countdown ran out (the reward of a rewarded video).
        std::function<void()> watched;
        // The player closed it (or it was removed).
        std::function<void()> closed;
    };

    // Builds the overlay of an advert playing for `seconds`; it survives scene loads. The advert
    // network stand-in and the SDK layer's local bridges show their adverts through it.
    static AdOverlay* Open(bool rewarded, double seconds, Callbacks callbacks);
    // Forgets the callbacks and removes the overlay (the advert was closed or is going away).
    void Detach();

    double secondsLeft() const { return left_; }
    // The close button's call (also for tests and scripted players).
    void CloseClicked();

    void Update() override;
    void OnDestroy() override;

  private:
    void ShowCountdown();
    Callbacks callbacks_;
    bool rewarded_ = false;
    double left_ = 0;
    Ref<Text> countdown_;
};

}  // namespace engine
