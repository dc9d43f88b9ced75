/*
 * Loads the confirmation panel, takes the callback from opening argument 0 and lets DELETE answer
 * true, Cancel and closeButton false.
 */
#include "account/ui/AccountDeletionDialog.h"

namespace UserLogin {

void AccountDeletionDialog::OnInit() {
    SetContentWith("UserLogin", "ErTips", FixMode::Center);
}

void AccountDeletionDialog::OnEnter() {
    TakeCallback(0);
    AddAnswerButton("Cancel", false, 0);
    AddAnswerButton("closeButton", false, 0);
    AddAnswerButton("DELETE", true, 0);
}

}  // namespace UserLogin
