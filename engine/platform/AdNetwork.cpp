/*
 * Holds the shared advert settings and the list of live adverts, and passes elapsed time to each
 * advert still listed.
 */
#include "engine/platform/AdNetwork.h"

#include <algorithm>

#include "engine/platform/Advert.h"

namespace engine {

AdNetwork::Settings& AdNetwork::settings() {
    static Settings s;
    return s;
}

void AdNetwork::Reset() {
    settings() = Settings{};
    for (Advert* ad : Live()) ad->Abandon();
}

std::vector<Advert*>& AdNetwork::Live() {
    static std::vector<Advert*> live;
    return live;
}

void AdNetwork::Update(double seconds) {
    // A copy: event handlers may create or destroy adverts.
    std::vector<Advert*> now = Live();
    for (Advert* ad : now) {
        auto& live = Live();
        // An advert removed by an earlier Tick is skipped; one added meanwhile waits for the next
        // call.
        if (std::find(live.begin(), live.end(), ad) != live.end()) ad->Tick(seconds);
    }
}

}  // namespace engine
