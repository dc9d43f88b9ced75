/*
 * Shows the account centre and carries out its actions through the login client. Refresh chooses
 * the page from the client's sign-in state, on opening and again when a dialog closes. Logging out
 * and deleting the account are requests whose replies may come after this dialog has closed, so
 * those callbacks either leave the dialog alone or check its open flag first. A failed reply with
 * a message shows that message, and one without opens the no-network dialog.
 */
#include "account/ui/AccountDialog.h"

#include "account/session/LoginNetManager.h"
#include "account/ui/AccountDeletionDialog.h"
#include "account/ui/DialogClickGate.h"
#include "account/ui/LoginDialog.h"
#include "account/ui/LoginUIManager.h"
#include "account/ui/NoNetWorkDialog.h"
#include "account/ui/RegisterDialog.h"
#include "engine/platform/Localization.h"
#include "sdk/facade/Sdk.h"
#include "sdk/prefs/PlayerPrefsMgr.h"

namespace UserLogin {

void AccountDialog::OnInit() {
    SetContentWith("UserLogin", "用户账号", FixMode::Center);
}

void AccountDialog::OnEnter() {
    Refresh();
    auto open = open_.Watch();
    // A dialog that closes may have changed who is signed in, so the page is drawn again. The flag
    // is tested before `this` is used.
    SDialogManager::Instance().listener.OnDialogClose(this, [this, open](std::type_index) {
        if (*open) Refresh();
    });
    DialogClickGate::AddButtonClick(
        *this, "closeButton", [this] { Close(); }, 0);
    DialogClickGate::AddButtonClick(
        *this, "signIn",
        [this] {
            // Closes first, so the login dialog doesn't open on top of this one; the other buttons
            // that lead to another dialog keep the same order.
            Close();
            LoginUIManager::OpenDialog<LoginDialog>();
        },
        0);
    DialogClickGate::AddButtonClick(
        *this, "regist",
        [this] {
            Close();
            LoginUIManager::OpenDialog<RegisterDialog>();
        },
        0);
    DialogClickGate::AddButtonClick(
        *this, "logout", [this] { Logout(); }, 0);
    // The goods list, until the shop's coin panel offers it.
    DialogClickGate::AddButtonClick(
        *this, "coinShopBtn",
        [this] {
            Close();
            // The 0.5 s interval is kept by the click gate, not by this dialog, so it still holds
            // if the dialog is closed and opened again in between.
            LoginUIManager::GuideToOpenShopDialog();
        },
        0.5f);
    DialogClickGate::AddButtonClick(
        *this, "TAC", [] { sdk::Sdk::Jump2TermsUse(""); }, 0);
    DialogClickGate::AddButtonClick(
        *this, "PP", [] { sdk::Sdk::Jump2PrivacyCenter(""); }, 0);
    DialogClickGate::AddButtonClick(
        *this, "Cancelaccount", [this] { DeleteAccount(); }, 0);
}

void AccountDialog::OnExit() {
    open_.SetClosed();
    // Undoes the registration made in OnEnter, which is keyed by this dialog's pointer.
    SDialogManager::Instance().listener.Remove(this);
}

void AccountDialog::Refresh() {
    // Asks for an existing client without requiring one; when there is none, the dialog shows the
    // signed-out page and an empty e-mail.
    LoginNetManager* client = LoginNetManager::InstanceIfAny();
    const bool signedIn = client && client->isLogin();
    LoginUIManager::ApplyControllerPage(contentPane(), "state", signedIn ? "登出" : "登录注册");
    if (engine::fui::GObject* email = contentPane()->GetChild("email"))
        email->SetText(signedIn ? client->account() : "");
}

void AccountDialog::Logout() {
    Close();
    // The dialog is already closed when the reply comes, so this callback captures nothing from
    // it.
    LoginNetManager::Instance().SendLogout([](const LoginNetResponseData<bool>& response) {
        if (response.isSuccess()) {
            LoginUIManager::ShowBigTips(engine::Localization::Get("account.tip_logout_ok"));
            LoginUIManager::OpenDialog<LoginDialog>();
        } else if (!response.message.empty()) {
            LoginUIManager::ShowBigTips(
                engine::Localization::Format("account.tip_logout_error", {response.message}));
        } else {
            LoginUIManager::OpenDialog<NoNetWorkDialog>();
        }
    });
}

void AccountDialog::DeleteAccount() {
    auto open = open_.Watch();
    // Runs on the confirmation dialog's answer, which is false for a cancel or for any other way
    // of closing; nothing is sent then.
    std::function<void(bool)> answered = [this, open](bool ok) {
        if (!ok) return;
        // Read before the request is sent, because the client may no longer hold the account when
        // the reply comes, and the e-mail is the suffix whose preferences are to be deleted.
        const std::string email = LoginNetManager::Instance().account();
        LoginNetManager::Instance().SendDeleteAccount(
            [this, open, email](const LoginNetResponseData<bool>& response) {
                if (response.isSuccess()) {
                    LoginUIManager::ShowBigTips(engine::Localization::Get("account.tip_deleted"));
                    // Only closing needs the dialog to be alive; the tip and the wipe go ahead
                    // even if the player has closed it meanwhile.
                    if (*open) Close();
                    // Wipes the account's preferences and ends the app.
                    PlayerPrefsMgr::DeleteAccount(email);
                } else if (!response.message.empty()) {
                    LoginUIManager::ShowBigTips(
                        engine::Localization::Format("account.tip_logout_error", {response.message}));
                } else {
                    LoginUIManager::OpenDialog<NoNetWorkDialog>();
                }
            });
    };
    LoginUIManager::OpenDialog<AccountDeletionDialog>(answered);
}

}  // namespace UserLogin
