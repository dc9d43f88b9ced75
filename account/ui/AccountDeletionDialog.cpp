/*
 * Asks for confirmation and passes the player's answer to the callback given as the first opening
 * argument. The buttons answer through Answer, and any other way of closing answers false through
 * OnExit. Whichever runs first takes the callback out of the member, so the other finds none.
 */
#include "account/ui/AccountDeletionDialog.h"

#include "account/ui/DialogClickGate.h"

namespace UserLogin {

void AccountDeletionDialog::OnInit() {
    SetContentWith("UserLogin", "ErTips", FixMode::Center);
}

void AccountDeletionDialog::OnEnter() {
    callback_ = DialogArg<std::function<void(bool)>>(args(), 0);
    DialogClickGate::AddButtonClick(
        *this, "Cancel", [this] { Answer(false); }, 0);
    DialogClickGate::AddButtonClick(
        *this, "closeButton", [this] { Answer(false); }, 0);
    DialogClickGate::AddButtonClick(
        *this, "DELETE", [this] { Answer(true); }, 0);
}

void AccountDeletionDialog::OnExit() {
    // Closed another way (Escape, a tap beside it): the player did not confirm.
    std::function<void(bool)> callback = std::move(callback_);
    callback_ = nullptr;
    if (callback) callback(false);
}

void AccountDeletionDialog::Answer(bool ok) {
    std::function<void(bool)> callback = std::move(callback_);
    // Cleared before Close, since OnExit would otherwise send false ahead of the real answer. The
    // local copy stays usable after the dialog is gone.
    callback_ = nullptr;
    Close();
    if (callback) callback(ok);
}

}  // namespace UserLogin
