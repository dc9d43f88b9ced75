/*
 * Builds a numbered list from one template at start, numbering from 1. A count of 0 or less only
 * hides the template.
 */
#include "app/DemoListFiller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace app {
using namespace engine;

void DemoListFiller::Start() {
    GameObject* templateItem = item.get();
    if (!templateItem) {
        Log::Error("demo: list filler on " + transform()->Path() + " has no item template");
        return;
    }
    // Hidden before copying, so each copy gets its name and text before it is shown.
    templateItem->SetActive(false);
    for (int i = 1; i <= count; ++i) {
        GameObject* copy = Object::Instantiate(templateItem, transform());
        if (!copy) continue;
        copy->SetName("Item" + std::to_string(i));
        // The true argument includes inactive objects, as the copy is still hidden.
        if (auto* text = copy->GetComponentInChildren<Text>(true)) text->text = prefix + std::to_string(i);
        copy->SetActive(true);
    }
}

}  // namespace app
