#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"

namespace uitest {

// A canvas root for UI built in code.
inline engine::GameObject* MakeCanvas(int sortingOrder = 0, const std::string& name = "Canvas") {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return go;
}

// An element at a fixed design-unit box (x, y from the parent's top-left), under `parent`.
inline engine::GameObject* MakeBox(engine::GameObject* parent, const std::string& name, float x, float y,
                                   float w, float h) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->AddComponent<engine::UIRect>()->SetFixed({0, 0}, {0, 0}, {x, y}, {w, h});
    return go;
}

}  // namespace uitest
