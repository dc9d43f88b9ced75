#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "account/ui/InputFormatErrorTag.h"

namespace UserLogin {

// What the account and payment clients show: big tips, the two waiting dialogs and the dialogs a flow
// opens. The login UI implements it; until then the default writes one log line per call
// ("big tip: Login Successful"), so every flow still runs and can be followed in the log.
class LoginUiHooks {
  public:
    virtual ~LoginUiHooks() = default;

    virtual void ShowBigTips(const std::string& text);
    // The login client's waiting dialog: the UI root ignores touches while it is shown.
    virtual void ShowRequestingTips();
    virtual void HideRequestingTips();
    // The pay client's own waiting dialog.
    virtual void ShowPayRequestingTips();
    virtual void HidePayRequestingTips();
    // Opens the login dialog with the given fields marked wrong (None: nothing marked).
    virtual void OpenLoginDialog(InputFormatErrorTag wrongFields);
    virtual void OpenRegisterGuideDialog();
    // A claim credited the coins of a paid order.
    virtual void ShowPayReward(int32_t coins);

    static LoginUiHooks& Current();
    // Installs the UI's implementation; nullptr restores the logging default.
    static void Set(std::shared_ptr<LoginUiHooks> hooks);
};

}  // namespace UserLogin
