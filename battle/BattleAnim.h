#pragma once
#include <string>

namespace engine {
class GameObject;
}

// Animator calls of the battle: each resets and then fires a trigger, and quietly does nothing on an
// object without an animator.
class BattleAnim {
  public:
    static void Trigger(engine::GameObject* object, const std::string& trigger);
};
