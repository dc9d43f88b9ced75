#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"

namespace enginetest {

// Writes "receiver<-other" to a shared journal for each trigger enter it gets; can destroy an object on
// its first hit (itself, or the one that entered) to act like a projectile or a floor.
class TriggerJournal : public engine::Component {
  public:
    enum class OnHit { Nothing, DestroySelf, DestroyOther };

    std::vector<std::string>* journal = nullptr;
    OnHit onHit = OnHit::Nothing;

    void OnTriggerEnter2D(engine::Collider2D* other) override {
        if (journal) journal->push_back(gameObject()->name() + "<-" + other->gameObject()->name());
        if (onHit == OnHit::DestroySelf) engine::Object::Destroy(gameObject());
        if (onHit == OnHit::DestroyOther) engine::Object::Destroy(other->gameObject());
    }
};

}  // namespace enginetest
