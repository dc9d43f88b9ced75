#include "account/ui/ResetPasswordDialog.h"

#include "account/session/LoginNetManager.h"
#include "account/ui/LoginUIManager.h"
#include "account/ui/NoNetWorkDialog.h"
#include "account/ui/ServiceAnswer.h"
#include "engine/platform/Localization.h"

namespace UserLogin {

void ResetPasswordDialog::OnInit() {
    SetContentWith("UserLogin", "重置密码界面", FixMode::Center);
}

void ResetPasswordDialog::OnEnter() {
    email_ = Arg<std::string>(0, "");
    input_.Init(contentPane());
    input_.SetSubmitAction([this] { Reset(); });
    LoginUIManager::AddStepButtons(*this, [this] { Reset(); });
}

void ResetPasswordDialog::OnExit() {
    open_.SetClosed();
}

void ResetPasswordDialog::Reset() {
    if (input_.CheckInputTextFormat() != InputFormatErrorTag::None) return;
    if (!LoginUIManager::NetworkOrNotice()) return;
    LoginNetSendResetPwd data;
    data.email = email_;
    data.captcha = input_.secureCode();
    data.newPassword = input_.password();
    auto open = open_.Watch();
    LoginNetManager::Instance().SendResetPwd(
        data, [this, open, data](const LoginNetResponseData<LoginNetBackResetPwd>& response) {
            if (!response.isSuccess()) {
                if (response.message.empty()) {
                    LoginUIManager::OpenDialog<NoNetWorkDialog>();
                    return;
                }
                LoginUIManager::ShowBigTips(engine::Localization::Format(
                    "account.tip_error", {ServiceAnswer::Text(response.code, response.message)}));
                if (response.code == 1002201 && *open)
                    input_.UpdateTagErrorState(InputFormatErrorTag::SecureCode);
                return;
            }
            if (*open) Close();
            LoginUIManager::Remember(data.email, data.newPassword);
            LoginUIManager::Save();
            LoginUIManager::LoginWithRemembered();
        });
}

}  // namespace UserLogin
