/*
 * Reads and writes text through the UI Text component if there is one and through TextMesh
 * otherwise, in the same order both ways, so Get returns what Set wrote.
 */
#include "battle/BattleText.h"

#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"

void BattleText::Set(engine::GameObject* object, const std::string& text) {
    if (!object) return;
    if (auto* t = object->GetComponent<engine::Text>())
        t->text = text;
    else if (auto* mesh = object->GetComponent<engine::TextMesh>())
        mesh->text = text;
}

std::string BattleText::Get(engine::GameObject* object) {
    if (!object) return {};
    if (auto* t = object->GetComponent<engine::Text>()) return t->text;
    if (auto* mesh = object->GetComponent<engine::TextMesh>()) return mesh->text;
    return {};
}
