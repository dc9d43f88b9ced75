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
    // Opens the login dialog with the given fields marked as refused by the service (None: nothing
    // marked) and its answer shown to the player.
    virtual void OpenLoginDialog(InputFormatErrorTag wrongFields, const std::string& answer);
    virtual void OpenRegisterGuideDialog();
    // The payment page of a pack was handed to the system's browser (`opened`), or no browser could be
    // opened: the player finishes the payment there, or copies the address.
    virtual void ShowPayInBrowser(const std::string& address, bool opened);
    // A claim credited the coins of a paid order.
    virtual void ShowPayReward(int32_t coins);

    static LoginUiHooks& Current();
    // Installs the UI's implementation; nullptr restores the logging default.
    static void Set(std::shared_ptr<LoginUiHooks> hooks);
};

}  // namespace UserLogin
