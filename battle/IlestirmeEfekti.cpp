/*
 * Start passes the delay to Destroy once, so set kendiniYoket before it runs.
 */
#include "battle/IlestirmeEfekti.h"

#include "engine/core/GameObject.h"

void IlestirmeEfekti::Start() {
    engine::Object::Destroy(gameObject(), kendiniYoket);
}
