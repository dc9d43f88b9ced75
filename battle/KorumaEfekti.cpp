/*
 * Schedules its own removal in Start and until then destroys each object tagged Mermi_Dusman that
 * enters its trigger.
 */
#include "battle/KorumaEfekti.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

void KorumaEfekti::Start() {
    engine::Object::Destroy(gameObject(), yoketSaniye);
}

void KorumaEfekti::OnTriggerEnter2D(engine::Collider2D* other) {
    engine::GameObject* go = other ? other->gameObject() : nullptr;
    if (go && go->CompareTag("Mermi_Dusman")) engine::Object::Destroy(go);
}
