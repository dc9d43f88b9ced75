/*
 * Heals by capped addition: of 100, 30 becomes 80 and 70 becomes 100.
 */
#include "battle/kat_deneme.h"

#include <algorithm>

void kat_deneme::IlestirIksir(float) {
    live_strong = std::min(live_strong_total, live_strong + live_strong_total * 50 / 100);
}
