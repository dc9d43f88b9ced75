/*
 * Shows the state of a payment that continues outside the game. OnEnter reads the address and the
 * browser flag, picks the matching page and wires the copy and close buttons.
 */
#include "account/pay/WebPayBrowserDialog.h"

#include "account/ui/LoginUIManager.h"
#include "engine/fui/Transition.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Localization.h"

namespace UserLogin {

void WebPayBrowserDialog::OnInit() {
    SetContentWith("UserLogin", "浏览器支付", FixMode::Center);
}

void WebPayBrowserDialog::OnEnter() {
    const std::string address = Arg<std::string>(0, "");
    const bool opened = Arg<bool>(1, false);
    LoginUIManager::ApplyControllerPage(contentPane(), "opened", opened ? "yes" : "no");
    // The spinner plays only while a browser payment is awaited; a missing transition is skipped.
    if (engine::fui::Transition* spin = contentPane()->GetTransition("spin"); spin && opened)
        spin->Play({}, -1);
    if (engine::fui::GObject* shown = contentPane()->GetChild("address")) shown->SetText(address);
    AddButtonClick(
        "copyBtn",
        [address] {
            // The address is captured by value because OnEnter's local is gone by the time of the
            // click.
            engine::Clipboard::SetText(address);
            LoginUIManager::ShowBigTips(engine::Localization::Get("pay.address_copied"));
        },
        0.5f);
    AddButtonClick(
        "closeBtn", [this] { Close(); }, 0);
}

}  // namespace UserLogin
