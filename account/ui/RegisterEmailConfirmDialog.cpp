/*
 * Shows the address from argument 0 and hands the player's yes or no to the callback from argument
 * 1. Both buttons go through Answer, and OnExit covers the other ways of closing.
 */
#include "account/ui/RegisterEmailConfirmDialog.h"

#include "account/ui/DialogClickGate.h"

namespace UserLogin {

void RegisterEmailConfirmDialog::OnInit() {
    SetContentWith("UserLogin", "邮箱确认弹窗", FixMode::Center);
}

void RegisterEmailConfirmDialog::OnEnter() {
    callback_ = DialogArg<std::function<void(bool)>>(args(), 1);
    if (engine::fui::GObject* email = contentPane()->GetChild("email"))
        email->SetText(DialogArg<std::string>(args(), 0));
    DialogClickGate::AddButtonClick(
        *this, "confirm", [this] { Answer(true); }, 1.0f);
    DialogClickGate::AddButtonClick(
        *this, "modify", [this] { Answer(false); }, 1.0f);
}

void RegisterEmailConfirmDialog::OnExit() {
    // Closed another way (Escape, a tap beside it): the player did not confirm.
    std::function<void(bool)> callback = std::move(callback_);
    callback_ = nullptr;
    if (callback) callback(false);
}

void RegisterEmailConfirmDialog::Answer(bool ok) {
    // Emptied before Close(), so that OnExit cannot follow a yes with a false. The callback runs
    // after Close() because a yes may go on to send a request or open another dialog.
    std::function<void(bool)> callback = std::move(callback_);
    callback_ = nullptr;
    Close();
    if (callback) callback(ok);
}

}  // namespace UserLogin
