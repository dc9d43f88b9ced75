#include "battle/FloorBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

using engine::Vector3;
using engine::tween::PathType;
using engine::tween::Tweens;

void FloorBase::Start() {
    live_strong_total = live_strong;
    orginalPozitionX = transform()->position().x;
}

void FloorBase::KontrolEt() {
    if (destroyed_) return;
    if (live_strong <= 0) {
        destroyed_ = true;
        engine::Prefab effect = engine::Resources::Load("efekler/katpatlama");
        if (effect)
            engine::Object::Instantiate(effect, transform()->position(), engine::Quaternion::identity());
        OnDestroyedFloor();
        // The anchor goes with the floor: its absence is what the referee and the weapons see.
        engine::Transform* anchor = transform()->parent();
        engine::Object::Destroy(anchor ? static_cast<engine::Object*>(anchor->gameObject()) : gameObject());
        return;
    }
    // The 30 % test without a division, so a floor at exactly 30 % counts as damaged.
    if (live_strong * 100 <= live_strong_total * 30) {
        int index = DamagedChildIndex();
        if (index < transform()->childCount()) transform()->GetChild(index)->gameObject()->SetActive(true);
    }
}

void FloorBase::Salla() {
    StartCoroutine(ShakeSequence());
}

engine::Coroutine FloorBase::ShakeSequence() {
    engine::Transform* t = transform();
    Vector3 p = t->position();
    Tweens::Move(t, {p.x + 0.07f, p.y, 0}, 0.08f);
    co_await engine::WaitForSeconds(0.08f);
    p = t->position();
    // Waypoints of a Bézier segment: end point, control near the start, control near the end.
    Tweens::Path(t, {{p.x - 0.1f, p.y, 0}, {p.x - 0.1f, p.y + 0.1f, 0}, {p.x, p.y + 0.1f, 0}}, 0.08f,
                 PathType::CubicBezier);
    co_await engine::WaitForSeconds(0.08f);
    p = t->position();
    Tweens::Move(t, {orginalPozitionX, p.y, 0}, 0.05f);
}
