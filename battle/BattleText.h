#pragma once
#include <string>

namespace engine {
class GameObject;
}

// Sets the text shown by a text object of the battle, whichever text component it carries.
class BattleText {
  public:
    static void Set(engine::GameObject* object, const std::string& text);
    // What the object shows now (empty when it carries no text).
    static std::string Get(engine::GameObject* object);
};
