#pragma once
#include <string>

#include "sdk/ad/AdEvent.h"

namespace sdk::ad {

// Helpers for advert requests.
class Expand {
  public:
    // The event's JSON text, "{}" without an event: the string argument of every request with an event.
    static std::string CheckToJson(const AdEvent* event) { return event ? event->ToString() : "{}"; }
};

}  // namespace sdk::ad
