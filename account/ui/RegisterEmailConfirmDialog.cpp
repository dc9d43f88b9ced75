#include "account/ui/RegisterEmailConfirmDialog.h"

namespace UserLogin {

void RegisterEmailConfirmDialog::OnInit() {
    SetContentWith("UserLogin", "邮箱确认弹窗", FixMode::Center);
}

void RegisterEmailConfirmDialog::OnEnter() {
    TakeCallback(1);
    if (engine::fui::GObject* email = contentPane()->GetChild("email"))
        email->SetText(Arg<std::string>(0, ""));
    AddAnswerButton("confirm", true, 1.0f);
    AddAnswerButton("modify", false, 1.0f);
}

}  // namespace UserLogin
