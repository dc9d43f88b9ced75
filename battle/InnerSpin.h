#pragma once
#include "engine/core/Component.h"

// A spinning inner part of a lobbed projectile: turns about the view axis at a fixed rate each frame.
class InnerSpin : public engine::Component {
  public:
    explicit InnerSpin(float degreesPerSecond) : degreesPerSecond_(degreesPerSecond) {}
    void Update() override;

  private:
    float degreesPerSecond_;
};

// The player's inner parts spin clockwise, the enemy's counter-clockwise.
class BenMermi_mavitop_ic1 final : public InnerSpin {
  public:
    BenMermi_mavitop_ic1() : InnerSpin(-100) {}
};
class BenMermi_mayintopu_ic final : public InnerSpin {
  public:
    BenMermi_mayintopu_ic() : InnerSpin(-100) {}
};
class DusmanMermiMavitop_ic final : public InnerSpin {
  public:
    DusmanMermiMavitop_ic() : InnerSpin(100) {}
};
class DusmanMermiMayintopu_ic final : public InnerSpin {
  public:
    DusmanMermiMayintopu_ic() : InnerSpin(100) {}
};
