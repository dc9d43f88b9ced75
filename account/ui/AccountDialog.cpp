/*
 * Shows the signed-in or signed-out page of the account panel and runs its actions. OnEnter fills
 * the page, wires the buttons and has the page refreshed whenever a dialog closes, until OnExit
 * removes that listener. Logging out and deleting go through LoginNetManager and end in one of
 * three ways: success, a refusal with a message, or an empty message, which opens NoNetWorkDialog.
 * Callbacks that use the dialog after a wait first check the flag taken from open_.
 */
#include "account/ui/AccountDialog.h"

#include "account/session/LoginNetManager.h"
#include "account/ui/AccountDeletionDialog.h"
#include "account/ui/LoginDialog.h"
#include "account/ui/LoginUIManager.h"
#include "account/ui/NoNetWorkDialog.h"
#include "account/ui/RegisterDialog.h"
#include "account/ui/ServiceAnswer.h"
#include "account/ui/ToProtocol.h"
#include "engine/fui/GRoot.h"
#include "engine/platform/Application.h"
#include "engine/platform/Localization.h"
#include "framework/timer/STimer.h"
#include "sdk/prefs/PlayerPrefsMgr.h"

namespace UserLogin {

void AccountDialog::OnInit() {
    SetContentWith("UserLogin", "用户账号", FixMode::Center);
}

void AccountDialog::OnEnter() {
    Refresh();
    // The flag is shared and captured by value, so it can still be read once the dialog is gone;
    // without the test, a late close notification would refresh content that has already been
    // left.
    auto open = open_.Watch();
    SDialogManager::Instance().listener.OnDialogClose(this, [this, open](std::type_index) {
        if (*open) Refresh();
    });
    AddButtonClick(
        "closeButton", [this] { Close(); }, 0);
    AddButtonClick(
        "signIn",
        [this] {
            Close();
            LoginUIManager::OpenDialog<LoginDialog>();
        },
        0);
    AddButtonClick(
        "regist",
        [this] {
            Close();
            LoginUIManager::OpenDialog<RegisterDialog>();
        },
        0);
    AddButtonClick(
        "logout", [this] { Logout(); }, 0);
    // The goods list, until the shop's coin panel offers it.
    AddButtonClick(
        "coinShopBtn",
        [this] {
            Close();
            LoginUIManager::GuideToOpenShopDialog();
        },
        0.5f);
    AddButtonClick(
        "TAC", [] { ToProtocol::ToTermsUse(); }, 0);
    AddButtonClick(
        "PP", [] { ToProtocol::ToPrivacyCenter(); }, 0);
    AddButtonClick(
        "Cancelaccount", [this] { DeleteAccount(); }, 0);
}

void AccountDialog::OnExit() {
    open_.SetClosed();
    SDialogManager::Instance().listener.Remove(this);
}

void AccountDialog::Refresh() {
    LoginNetManager* client = LoginNetManager::InstanceIfAny();
    // InstanceIfAny may answer null, which counts as signed out; signedIn being true therefore
    // implies a non-null client, and the account() call below relies on that.
    const bool signedIn = client && client->isLogin();
    LoginUIManager::ApplyControllerPage(contentPane(), "state", signedIn ? "登出" : "登录注册");
    if (engine::fui::GObject* email = contentPane()->GetChild("email"))
        email->SetText(signedIn ? client->account() : "");
}

void AccountDialog::Logout() {
    // The dialog closes before the request is sent, so the callback captures nothing of it and
    // reports the answer through tips and other dialogs alone.
    Close();
    LoginNetManager::Instance().SendLogout([](const LoginNetResponseData<bool>& response) {
        if (response.isSuccess()) {
            LoginUIManager::ShowBigTips(engine::Localization::Get("account.tip_logout_ok"));
            LoginUIManager::OpenDialog<LoginDialog>();
        } else if (!response.message.empty()) {
            LoginUIManager::ShowBigTips(engine::Localization::Format(
                "account.tip_logout_error", {ServiceAnswer::Text(response.code, response.message)}));
        } else {
            LoginUIManager::OpenDialog<NoNetWorkDialog>();
        }
    });
}

void AccountDialog::DeleteAccount() {
    auto open = open_.Watch();
    // Runs once with the player's answer; closing the question in another way gives false, and
    // then nothing is sent.
    std::function<void(bool)> answered = [this, open](bool ok) {
        if (!ok) return;
        // Copied before the request, because the wipe on success needs the address of the account
        // that was confirmed, whatever account() gives by then.
        const std::string email = LoginNetManager::Instance().account();
        LoginNetManager::Instance().SendDeleteAccount(
            [this, open, email](const LoginNetResponseData<bool>& response) {
                if (response.isSuccess()) {
                    LoginUIManager::ShowBigTips(engine::Localization::Get("account.tip_deleted"));
                    if (*open) Close();
                    // The account's preferences go at once; the app ends once the tip has been read, and
                    // nothing can be touched meanwhile.
                    PlayerPrefsMgr::WipeAccount(email);
                    engine::fui::GRoot::inst()->SetTouchable(false);
                    STimer::SetTimer(
                        kQuitAfterDeletionSeconds, [] { engine::Application::Quit(); }, "", 1);
                } else if (!response.message.empty()) {
                    LoginUIManager::ShowBigTips(engine::Localization::Format(
                        "account.tip_logout_error", {ServiceAnswer::Text(response.code, response.message)}));
                } else {
                    LoginUIManager::OpenDialog<NoNetWorkDialog>();
                }
            });
    };
    LoginUIManager::OpenDialog<AccountDeletionDialog>(answered);
}

}  // namespace UserLogin
