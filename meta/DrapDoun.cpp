/*
 * Listens to the drop-down on its own object and, when the value changes, shows or hides the slot
 * children of two panels in the parent row. SlotlariGoster is static because Levelekleme also
 * calls it, for rows whose count it has set without a notification.
 */
#include "meta/DrapDoun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Dropdown.h"

void DrapDoun::Start() {
    auto* dropdown = GetComponent<engine::Dropdown>();
    if (!dropdown) {
        engine::Log::Error("DrapDoun on " + gameObject()->name() + ": the object has no Dropdown");
        return;
    }
    engine::Ref<DrapDoun> self(this);
    dropdown->onValueChanged.AddListener([self](int value) {
        if (DrapDoun* rule = self.get()) rule->DegerDegisti(value);
    });
}

void DrapDoun::DegerDegisti(int value) {
    engine::Transform* parent = transform()->parent();
    if (parent) SlotlariGoster(parent->gameObject(), value);
}

void DrapDoun::SlotlariGoster(engine::GameObject* row, int value) {
    for (const char* panelName : {"PanelTower", "PanelWepon"}) {
        engine::Transform* panel = row->transform()->Find(panelName);
        if (!panel) {
            engine::Log::Error(std::string("DrapDoun: the row ") + row->name() + " has no " + panelName);
            continue;
        }
        // The value is the top slot's index, so 2 shows slots 0, 1 and 2 and hides the rest.
        for (int s = 0; s < panel->childCount(); ++s) panel->GetChild(s)->gameObject()->SetActive(s <= value);
    }
}
