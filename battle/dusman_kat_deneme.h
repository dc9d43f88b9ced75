#pragma once
#include "battle/FloorBase.h"

// A floor of the enemy's tower (tag "Dusman"); it checks its strength in every physics step and pays
// coins through a score popup when destroyed.
class dusman_kat_deneme : public FloorBase {
  public:
    void FixedUpdate() override { KontrolEt(); }
    int DamagedChildIndex() const override { return 2; }
    // Coins a destroyed floor of this full strength pays: a tenth, halves rounded to even.
    static float PuanFor(float fullStrength);

  protected:
    void OnDestroyedFloor() override;
};
