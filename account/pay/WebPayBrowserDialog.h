#pragma once
#include "framework/scenes/SDialogX.h"

namespace UserLogin {

// The wait for a payment made in the browser: "finish the payment in your browser", or, when no browser
// could be opened, the payment page's address with a button that copies it. Arguments: [0] the address,
// [1] whether a browser was opened. It closes when the paid coins arrive, or by its close button.
class WebPayBrowserDialog : public SDialogX<WebPayBrowserDialog> {
  protected:
    void OnInit() override;
    void OnEnter() override;
};

}  // namespace UserLogin
