#include "account/ui/RegisterGuideDialog.h"

#include "account/ui/LoginUIManager.h"
#include "account/ui/RegisterDialog.h"
#include "engine/fui/GTextField.h"
#include "sdk/facade/Sdk.h"

namespace UserLogin {

void RegisterGuideDialog::OnInit() {
    SetContentWith("UserLogin", "注册引导", FixMode::Center);
}

void RegisterGuideDialog::OnEnter() {
    if (engine::fui::GObject* text = contentPane()->GetChild("text"); text && text->asTextField()) {
        std::string app = sdk::Sdk::GetAppName();
        text->asTextField()->SetVar("name", app.empty() ? "Volkaran" : app)->FlushVars();
    }
    AddButtonClick(
        "closeBtn", [this] { Close(); }, 0);
    AddButtonClick(
        "signUpBtn",
        [this] {
            Close();
            LoginUIManager::OpenDialog<RegisterDialog>();
        },
        0);
}

void RegisterGuideDialog::OnExit() {}

}  // namespace UserLogin
