/*
 * Reports a back press to a screen, leaving it untaken while a dialog is open.
 */
#include "meta/BackKey.h"

#include "engine/input/Input.h"
#include "framework/scenes/SDialogManager.h"

bool BackKey::Take() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return false;
    // Must come before TakeKeyDown, or the press would be used up before the dialog sees it.
    if (SDialogManager::Instance().dialogCount() > 0) return false;
    return engine::Input::TakeKeyDown(engine::KeyCode::Escape);
}
