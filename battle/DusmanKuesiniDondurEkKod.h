#pragma once
#include "engine/core/Component.h"

// The freeze flag on every enemy weapon: while set, the weapon does nothing at all.
class DusmanKuesiniDondurEkKod : public engine::Component {
  public:
    bool donduruldumu = false;

    // Freezes for `saniye` seconds; a second freeze schedules a second end, and the earlier end still
    // clears the flag when it comes.
    void DusmanKuleyiDondur(int saniye);
    void DusmandurmayiIptalEt();
};
