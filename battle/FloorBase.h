#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

// What the player's and the enemy's floors share: strength, the damaged look, the shake and the
// destruction that removes the floor's anchor (and with it the floor and its weapon).
class FloorBase : public engine::Component {
  public:
    // Current strength; the resource's value is the floor's full strength.
    float live_strong = 100;
    float live_strong_total = 0;
    // World x at creation; every shake ends back here.
    float orginalPozitionX = 0;

    void Start() override;
    // Starts a shake; shakes started while another runs overlap.
    void Salla();
    // Destroys the floor when its strength is gone, else shows the damaged look at 30 % or less.
    void KontrolEt();

    // Index of the child holding the damaged look.
    virtual int DamagedChildIndex() const = 0;
    bool destroyed() const { return destroyed_; }

  protected:
    // Extra work of a side when its floor is destroyed (the enemy's score popup).
    virtual void OnDestroyedFloor() {}

  private:
    engine::Coroutine ShakeSequence();
    bool destroyed_ = false;
};
