/*
 * Reports a single trigger enter. Colliders without a body, or with one that is not dynamic, are
 * passed over and do not use up the one report, so a later dynamic body is still logged.
 */
#include "app/DemoFallingBody.h"

#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace app {
using namespace engine;

void DemoFallingBody::OnTriggerEnter2D(Collider2D* other) {
    Rigidbody2D* body = other->attachedRigidbody();
    if (reported_ || !body || body->bodyType() != RigidbodyType2D::Dynamic) return;
    reported_ = true;
    char at[32];
    std::snprintf(at, sizeof at, "%.2f", Time::time());
    Log::Info("demo: trigger entered by " + other->gameObject()->name() + " at t=" + at);
}

}  // namespace app
