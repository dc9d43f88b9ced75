#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "framework/scenes/SDialogX.h"

namespace engine::fui {
class GComponent;
}

namespace UserLogin {

// The login UI's static helpers that the account and payment clients rely on: the remembered
// credentials of the automatic login, the waiting dialog and the buy check. The dialogs themselves are
// shown through LoginUiHooks.
class LoginUIManager {
  public:
    static constexpr const char* LastAccountKey = "user_last_account";
    static constexpr const char* LastPasswordKey = "user_last_password";
    static constexpr const char* LastVistorUserIdKey = "user_last_vistor_userId";

    // The remembered credentials live under the guest suffix whoever is signed in, because the automatic
    // login reads them at start, before any account is known. The password is stored sealed.
    static std::string GetLastUserAccount();
    static void SetLastUserAccount(std::string_view account);
    static std::string GetLastUserPwd();
    static void SetLastUserPwd(std::string_view password);
    static std::string GetLastVistorUserId();
    static void SetLastVistorUserId(std::string_view userId);
    // The preference name a remembered value is stored under.
    static std::string StoredKey(std::string_view key);

    // The login client's waiting dialog; at most one is shown.
    static void ShowRequestingTips();
    static void HideRequestingTips();
    static bool IsRequestingTipsShown();
    static bool isRequesting();

    // True when signed in; otherwise opens the login dialog (a remembered e-mail exists) or the
    // registration guide (none) and answers false.
    static bool CheckValidBuy();

    // Opens a dialog of type T with these arguments through the dialog manager.
    template <class T, class... Args>
    static T* OpenDialog(Args&&... args) {
        return SDialogManager::Instance().OpenDialog<T>(std::forward<Args>(args)...);
    }
    // Writes both remembered credentials (saved by Save()).
    static void Remember(std::string_view email, std::string_view password);
    static void Save();
    static void ShowBigTips(const std::string& text);
    // True when the device reports a network; otherwise opens the no-network notice and answers false
    // (every dialog that sends a request checks this first).
    static bool NetworkOrNotice();
    // Opens the login dialog and, when an e-mail and a password are remembered, logs in with them (the dialog
    // closes on success).
    static void LoginWithRemembered();
    // Opens the goods list, then the registration guide (nobody remembered) or the login dialog (not signed
    // in).
    static void GuideToOpenShopDialog();
    // The buttons of a step that went on from the login dialog (the forgotten and the new password): its
    // close button goes back to the login dialog, its confirm button runs `confirm`, at most every half
    // second.
    static void AddStepButtons(SDialog& dialog, std::function<void()> confirm);

    // --- the rules of the input fields ---
    // Longer input fails every rule without reaching a regular expression.
    static constexpr size_t MaxInputLength = 256;
    static constexpr const char* InvalidEmailMessage = "Invalid email address.";
    static constexpr const char* EmailSpacesMessage = "Invalid email format. No spaces allowed.";

    // Not empty, and only letters, spaces, "'" and "-".
    static bool VerifyName(std::string_view text);
    // `message` is what the e-mail error label shows when the rule fails.
    static bool VerifyEmail(std::string_view text, bool isRegister, std::string& message);
    static bool VerifyPassword(std::string_view text);
    static bool VerifySecureCode(std::string_view text);
    static bool IsSamePassword(std::string_view a, std::string_view b);
    static bool VerifyZipCode(std::string_view text);
    // Selects the page when the component has that controller; answers the component.
    static engine::fui::GComponent* ApplyControllerPage(engine::fui::GComponent* component,
                                                        std::string_view controller, std::string_view page);
    static bool IsControllerPage(const engine::fui::GComponent* component, std::string_view controller,
                                 std::string_view page);
    // Characters (code points) of UTF-8 text.
    static size_t CharacterCount(std::string_view text);
};

}  // namespace UserLogin
