#pragma once

namespace sdk {

// The preference keys of the SDK layer: the advert filters' and placements' counters, one family per
// kind (the placement's name follows the prefix, then the account suffix).
class SdkPrefKeys {
  public:
    // Adds them to engine::PrefKeyRegistry.
    static void Register();
};

}  // namespace sdk
