#pragma once
#include "battle/FloorBase.h"

// A floor of the player's tower (tag "Ben"); it checks its strength every frame.
class kat_deneme : public FloorBase {
  public:
    void Update() override { KontrolEt(); }
    int DamagedChildIndex() const override { return 3; }
    // Potion heal: half the full strength back, never beyond full. The argument has no effect.
    void IlestirIksir(float deger);
};
