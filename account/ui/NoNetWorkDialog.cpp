#include "account/ui/NoNetWorkDialog.h"

namespace UserLogin {

void NoNetWorkDialog::OnInit() {
    SetContentWith("UserLogin", "无网络界面", FixMode::Center);
}

void NoNetWorkDialog::OnEnter() {
    onClose_ = Arg<std::function<void()>>(0, nullptr);
    AddButtonClick(
        "ok", [this] { Done(); }, 0);
    AddButtonClick(
        "closeButton", [this] { Done(); }, 0);
}

void NoNetWorkDialog::OnExit() {
    // However the notice closes, its close callback runs once.
    std::function<void()> onClose = std::move(onClose_);
    onClose_ = nullptr;
    if (onClose) onClose();
}

void NoNetWorkDialog::Done() {
    // Taken out before Close(), so that an OnExit that follows finds nothing and the callback does
    // not run twice. It runs last, after the notice was told to close.
    std::function<void()> onClose = std::move(onClose_);
    onClose_ = nullptr;
    Close();
    if (onClose) onClose();
}

}  // namespace UserLogin
