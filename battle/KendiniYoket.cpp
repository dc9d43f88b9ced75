/*
 * Start books KendiniOl by timer; a direct call to KendiniOl skips the wait.
 */
#include "battle/KendiniYoket.h"

#include "engine/core/GameObject.h"

void KendiniYoket::Start() {
    Invoke("KendiniOl", Saniye, [this] { KendiniOl(); });
}

void KendiniYoket::KendiniOl() {
    engine::Object::Destroy(gameObject());
}
