#pragma once
#include <string>
#include <vector>

namespace engine {

class Advert;

// The advert network stand-in: interstitials and rewarded videos that load after a short delay and,
// when shown, play in a full-screen overlay with a countdown and a close button (or at once, when the
// run has no window). Switched off (--no-ads), every load fails. Main thread only.
class AdNetwork {
  public:
    struct Settings {
        // False: every load fails with "no fill".
        bool available = true;
        // Seconds from a load request to its loaded (or failed) event.
        double loadSeconds = 0.5;
        // Seconds an advert plays before it can be closed (and before a rewarded video pays).
        double watchSeconds = 5;
        // True: a shown advert opens, pays and closes at once, without an overlay (headless runs).
        bool instant = true;
    };

    static Settings& settings();
    // Back to the default settings, every advert idle again without events (tests).
    static void Reset();
    // Moves pending loads on by `seconds` of real time and fires their events (the frame loop calls it).
    static void Update(double seconds);

  private:
    friend class Advert;
    static std::vector<Advert*>& Live();
};

}  // namespace engine
