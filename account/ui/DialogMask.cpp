/*
 * Hides its object on Awake, then sets it active or inactive on each dialog notification until
 * OnDestroy unsubscribes.
 */
#include "account/ui/DialogMask.h"

#include "engine/core/GameObject.h"
#include "framework/scenes/SDialogManager.h"

namespace UserLogin {

void DialogMask::Awake() {
    SDialogListener& listener = SDialogManager::Instance().listener;
    listener.OnDialogOpen(this, [this](std::type_index) { Follow(); });
    listener.OnDialogClose(this, [this](std::type_index) { Follow(); });
    gameObject()->SetActive(false);
}

void DialogMask::OnDestroy() {
    SDialogManager::Instance().listener.Remove(this);
}

void DialogMask::Follow() {
    // Asks for the current state instead of counting notifications: when one of two open dialogs
    // closes, the object stays active.
    gameObject()->SetActive(SDialogManager::Instance().hasAnyDialog());
}

}  // namespace UserLogin
