/*
 * Destroys an object tagged "Mermi" or "Mermi_Dusman" when it touches this trigger; objects with
 * other tags pass untouched.
 */
#include "battle/BosMermileriYoket.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

void BosMermileriYoket::OnTriggerEnter2D(engine::Collider2D* other) {
    engine::GameObject* go = other ? other->gameObject() : nullptr;
    if (go && (go->CompareTag("Mermi") || go->CompareTag("Mermi_Dusman"))) engine::Object::Destroy(go);
}
