/*
 * Collects e-mail and password, sends them through LoginNetManager and reacts to the answer.
 * OnEnter fills in the remembered pair and wires the buttons; submitting the input and loginBtn
 * share Login, while LoginWithRemembered sends the stored pair without reading the fields. The
 * static shown_ lets other code find the open dialog, and open_ tells late answers whether it may
 * still be closed.
 */
#include "account/ui/LoginDialog.h"

#include "account/session/LoginNetManager.h"
#include "account/ui/ForgotPasswordDialog.h"
#include "account/ui/LoginUIManager.h"
#include "account/ui/NoNetWorkDialog.h"
#include "account/ui/RegisterDialog.h"
#include "engine/platform/Localization.h"

namespace UserLogin {

void LoginDialog::OnInit() {
    SetContentWith("UserLogin", "登录界面", FixMode::Center);
}

void LoginDialog::OnEnter() {
    shown_ = this;
    // A scene change may dispose the content without closing the dialog.
    contentPane()->onDispose.Add([this, open = open_.Watch()] {
        // The flag is tested first: once the dialog has closed, OnExit has done this already, and
        // shown_ may belong to a later dialog.
        if (*open && shown_ == this) shown_ = nullptr;
    });
    input_.Init(contentPane());
    if (std::string email = LoginUIManager::GetLastUserAccount(); !email.empty()) input_.SetEmail(email);
    if (std::string pwd = LoginUIManager::GetLastUserPwd(); !pwd.empty()) input_.SetPassword(pwd);
    input_.RefreshInputChangeState();
    input_.SetSubmitAction([this] { Login(); });
    AddButtonClick(
        "createBtn",
        [this] {
            Close();
            LoginUIManager::OpenDialog<RegisterDialog>();
        },
        0.5f);
    AddButtonClick(
        "forgotBtn",
        [this] {
            Close();
            LoginUIManager::OpenDialog<ForgotPasswordDialog>();
        },
        0.5f);
    AddButtonClick(
        "loginBtn", [this] { Login(); }, 0.5f);
    AddButtonClick(
        "closeBtn", [this] { Close(); }, 0.5f);
}

void LoginDialog::OnExit() {
    open_.SetClosed();
    // Cleared only if it still points here, so that a dialog entered later is not forgotten.
    if (shown_ == this) shown_ = nullptr;
}

void LoginDialog::Login() {
    InputFormatErrorTag tags = input_.GetInputFormatErrorTag();
    // Called for None as well, before the early return. If both e-mail and password fail, the tags
    // are 4 | 8 = 12 and nothing is sent.
    input_.ShowTagErrorState(tags);
    if (tags != InputFormatErrorTag::None) return;
    if (!LoginUIManager::NetworkOrNotice()) return;
    LoginNetSendLogin data;
    data.email = input_.email();
    data.password = input_.password();
    // Remembered and saved before the request goes out, so this happens whatever the answer is.
    LoginUIManager::Remember(data.email, data.password);
    LoginUIManager::Save();
    auto open = open_.Watch();
    LoginNetManager::Instance().SendLogin(
        data,
        [this, open, data](const LoginNetResponseData<LoginNetBackLogin>& response) {
            if (response.isSuccess()) {
                LoginUIManager::ShowBigTips(engine::Localization::Get("account.tip_login_ok"));
                if (*open) Close();
                LoginUIManager::SetLastUserAccount(data.email);
                LoginUIManager::Save();
            } else if (response.message.empty()) {
                // No answer from the service at all.
                LoginUIManager::OpenDialog<NoNetWorkDialog>();
            } else {
                LoginNetManager::OnLoginError(data, response);
                // The flag is read after OnLoginError has run, so a dialog closed by then is not
                // closed again.
                if (response.code == 1002203 && *open) Close();
            }
        },
        true);
}

void LoginDialog::LoginWithRemembered() {
    LoginNetSendLogin data;
    data.email = LoginUIManager::GetLastUserAccount();
    data.password = LoginUIManager::GetLastUserPwd();
    // Needs both halves of the pair; with either one empty, no request is made.
    if (data.email.empty() || data.password.empty()) return;
    auto open = open_.Watch();
    LoginNetManager::Instance().SendLogin(
        data,
        [this, open](const LoginNetResponseData<LoginNetBackLogin>& response) {
            // A failure leaves the dialog as it is, with no tip or notice from here.
            if (!response.isSuccess()) return;
            LoginUIManager::ShowBigTips(engine::Localization::Get("account.tip_login_ok"));
            if (*open) Close();
        },
        true);
}

}  // namespace UserLogin
