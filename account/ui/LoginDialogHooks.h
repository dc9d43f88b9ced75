#pragma once
#include <memory>
#include <string>

#include "account/ui/LoginUiHooks.h"
#include "framework/scenes/SDialogX.h"

namespace UserLogin {

class LoginDialog;

// What the account and payment clients show, as real dialogs and big tips of the dialog manager. Each call
// also writes the default's log line, so a run can still be followed in the log.
class LoginDialogHooks : public LoginUiHooks {
  public:
    // Makes these the hooks of the process.
    static void Install();

    void ShowBigTips(const std::string& text) override;
    void ShowRequestingTips() override;
    void HideRequestingTips() override;
    void ShowPayRequestingTips() override;
    void HidePayRequestingTips() override;
    void OpenLoginDialog(InputFormatErrorTag wrongFields, const std::string& answer) override;
    void OpenRegisterGuideDialog() override;
    void ShowPayInBrowser(const std::string& address, bool opened) override;
    void ShowPayReward(int32_t coins) override;

  private:
    SDialog* requesting_ = nullptr;
    SDialog* payRequesting_ = nullptr;
};

}  // namespace UserLogin
