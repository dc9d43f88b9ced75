#pragma once
#include <functional>
#include <map>
#include <string>

#include "account/ui/DialogOpenFlag.h"
#include "account/ui/LoginInputItem.h"
#include "framework/scenes/SDialogX.h"

namespace UserLogin {

// Creates an account from e-mail and password after the player confirmed the address, then signs in.
class RegisterDialog : public SDialogX<RegisterDialog> {
  public:
    using SuccessCallback = std::function<void(const std::map<std::string, std::string>&)>;
    // The test account's password (the "testBtn" of a build with logging on).
    static constexpr const char* TestPassword = "12345678";

  protected:
    void OnInit() override;
    void OnEnter() override;
    void OnExit() override;

  private:
    // Centres the pair "Already have an account? Log In" on the link button, whatever the language.
    static void CentreLoginLink(engine::fui::GComponent& link);
    void SignUp();
    void FillTestAccount();
    static void RegistrationSucceeded(const std::string& email, const std::string& password,
                                      const SuccessCallback& onSuccess);
    LoginInputItem input_;
    SuccessCallback onSuccess_;
    DialogOpenFlag open_;
};

}  // namespace UserLogin
