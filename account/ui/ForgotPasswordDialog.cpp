/*
 * Checks the entered e-mail address, requests a secure code for it and, on success, moves on to
 * ResetPasswordDialog. Submitting the input and the step button both lead to RequestCode, which
 * stops early on a format error or when NetworkOrNotice answers false.
 */
#include "account/ui/ForgotPasswordDialog.h"

#include "account/session/LoginNetManager.h"
#include "account/ui/LoginUIManager.h"
#include "account/ui/NoNetWorkDialog.h"
#include "account/ui/ResetPasswordDialog.h"
#include "account/ui/ServiceAnswer.h"
#include "engine/platform/Localization.h"

namespace UserLogin {

void ForgotPasswordDialog::OnInit() {
    SetContentWith("UserLogin", "找回密码界面", FixMode::Center);
}

void ForgotPasswordDialog::OnEnter() {
    input_.Init(contentPane());
    input_.SetSubmitAction([this] { RequestCode(); });
    LoginUIManager::AddStepButtons(*this, [this] { RequestCode(); });
}

void ForgotPasswordDialog::OnExit() {
    open_.SetClosed();
}

void ForgotPasswordDialog::RequestCode() {
    if (input_.CheckInputTextFormat() != InputFormatErrorTag::None) return;
    if (!LoginUIManager::NetworkOrNotice()) return;
    LoginNetSendGetSecureCode data;
    data.email = input_.email();
    auto open = open_.Watch();
    LoginNetManager::Instance().SendGetSecureCode(
        data, [this, open, email = data.email](const LoginNetResponseData<LoginEmpty>& response) {
            if (response.isSuccess()) {
                if (*open) Close();
                LoginUIManager::ShowBigTips(engine::Localization::Get("account.tip_code_sent"));
                LoginUIManager::OpenDialog<ResetPasswordDialog>(email);
            } else if (!response.message.empty()) {
                LoginUIManager::ShowBigTips(engine::Localization::Format(
                    "account.tip_error", {ServiceAnswer::Text(response.code, response.message)}));
            } else {
                LoginUIManager::OpenDialog<NoNetWorkDialog>();
            }
        });
}

}  // namespace UserLogin
