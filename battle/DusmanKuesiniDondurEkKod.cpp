/*
 * Raises the freeze flag at once and leaves a delayed call to clear it again.
 */
#include "battle/DusmanKuesiniDondurEkKod.h"

void DusmanKuesiniDondurEkKod::DusmanKuleyiDondur(int saniye) {
    donduruldumu = true;
    Invoke("DusmandurmayiIptalEt", static_cast<float>(saniye), [this] { DusmandurmayiIptalEt(); });
}

void DusmanKuesiniDondurEkKod::DusmandurmayiIptalEt() {
    donduruldumu = false;
}
