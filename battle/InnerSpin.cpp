/*
 * Scales the rate by deltaTime: at 100, a 0.02-second frame turns 2 degrees.
 */
#include "battle/InnerSpin.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void InnerSpin::Update() {
    transform()->Rotate({0, 0, degreesPerSecond_ * engine::Time::deltaTime()});
}
