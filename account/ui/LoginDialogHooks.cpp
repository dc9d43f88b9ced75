/*
 * Connects the login and payment code's UI hooks to real dialogs and tips. Each override calls its
 * LoginUiHooks base first and then does the visible part. The login wait and the payment wait each
 * keep a pointer to their dialog and share one effect, the root's touchability, so each has to
 * consider the other before it gives touch back.
 */
#include "account/ui/LoginDialogHooks.h"

#include "account/pay/WebPayBrowserDialog.h"
#include "account/pay/WebPayManager.h"
#include "account/pay/WebPayRequesting.h"
#include "account/pay/WebPayRewardDialog.h"
#include "account/ui/LoginBigTips.h"
#include "account/ui/LoginDialog.h"
#include "account/ui/LoginRequesting.h"
#include "account/ui/LoginUIManager.h"
#include "account/ui/RegisterGuideDialog.h"
#include "engine/fui/GRoot.h"

namespace UserLogin {

void LoginDialogHooks::Install() {
    LoginUiHooks::Set(std::make_shared<LoginDialogHooks>());
}

void LoginDialogHooks::ShowBigTips(const std::string& text) {
    LoginUiHooks::ShowBigTips(text);
    LoginBigTips::ShowTips(text);
}

void LoginDialogHooks::ShowRequestingTips() {
    LoginUiHooks::ShowRequestingTips();
    // Repeated calls are not counted: a second one changes nothing here, and a single hide ends
    // the wait.
    if (requesting_) return;
    engine::fui::GRoot::inst()->SetTouchable(false);
    requesting_ = LoginUIManager::OpenDialog<LoginRequesting>();
}

void LoginDialogHooks::HideRequestingTips() {
    LoginUiHooks::HideRequestingTips();
    if (requesting_) requesting_->Close();
    requesting_ = nullptr;
    // Touch returns only with the last wait: if both are showing, hiding this one leaves the root
    // blocked until HidePayRequestingTips runs.
    if (!payRequesting_) engine::fui::GRoot::inst()->SetTouchable(true);
}

void LoginDialogHooks::ShowPayRequestingTips() {
    LoginUiHooks::ShowPayRequestingTips();
    if (payRequesting_) return;
    engine::fui::GRoot::inst()->SetTouchable(false);
    payRequesting_ = LoginUIManager::OpenDialog<WebPayRequesting>();
}

void LoginDialogHooks::HidePayRequestingTips() {
    LoginUiHooks::HidePayRequestingTips();
    if (payRequesting_) payRequesting_->Close();
    payRequesting_ = nullptr;
    if (!requesting_) engine::fui::GRoot::inst()->SetTouchable(true);
}

void LoginDialogHooks::OpenLoginDialog(InputFormatErrorTag wrongFields, const std::string& answer) {
    LoginUiHooks::OpenLoginDialog(wrongFields, answer);
    // A login dialog already on screen is reused, so the refused fields are marked where the
    // player typed them; a new one is opened only when none is shown.
    LoginDialog* dialog = LoginDialog::Shown();
    if (!dialog) dialog = LoginUIManager::OpenDialog<LoginDialog>();
    if (dialog && wrongFields != InputFormatErrorTag::None) dialog->MarkRefused(wrongFields, answer);
    if (!answer.empty()) ShowBigTips(answer);
}

void LoginDialogHooks::OpenRegisterGuideDialog() {
    LoginUiHooks::OpenRegisterGuideDialog();
    LoginUIManager::OpenDialog<RegisterGuideDialog>();
}

void LoginDialogHooks::ShowPayInBrowser(const std::string& address, bool opened) {
    LoginUiHooks::ShowPayInBrowser(address, opened);
    // An earlier browser dialog is closed first, so that only the one with the current address and
    // opened state remains.
    if (SDialog* shown = SDialogManager::Instance().GetDialog<WebPayBrowserDialog>()) shown->Close();
    LoginUIManager::OpenDialog<WebPayBrowserDialog>(address, opened);
}

void LoginDialogHooks::ShowPayReward(int32_t coins) {
    LoginUiHooks::ShowPayReward(coins);
    // The payment is done: the wait for it is over.
    if (SDialog* waiting = SDialogManager::Instance().GetDialog<WebPayBrowserDialog>()) waiting->Close();
    // The pack whose coins these are (the service grants whole packs).
    int32_t goodsId = 0;
    // Stays 0 when there is no manager or no pack matches. For example, with packs 1 and 2 giving
    // 100 and 500 coins, 500 selects id 2 and 300 leaves 0; if several packs give the same amount,
    // the last in the list is taken.
    if (WebPayManager* pay = WebPayManager::InstanceIfAny())
        for (const auto& good : pay->goodItems())
            if (good.rewardCount == coins) goodsId = good.id;
    LoginUIManager::OpenDialog<WebPayRewardDialog>(goodsId);
}

}  // namespace UserLogin
