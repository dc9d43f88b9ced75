#include "account/ui/LoginUIManager.h"

#include <regex>

#include "account/pay/ShopDialog.h"
#include "account/session/CredentialVault.h"
#include "account/session/LoginNetManager.h"
#include "account/ui/LoginDialog.h"
#include "account/ui/LoginUiHooks.h"
#include "account/ui/NoNetWorkDialog.h"
#include "account/ui/RegisterGuideDialog.h"
#include "engine/core/Utf8.h"
#include "engine/fui/Controller.h"
#include "engine/fui/GComponent.h"
#include "engine/platform/Preferences.h"
#include "sdk/facade/Sdk.h"
#include "sdk/prefs/PlayerPrefsMgr.h"

namespace UserLogin {
namespace {
// Letters of the scripts players type names in: ASCII letters and the letter blocks above Latin-1
// (punctuation, symbols, digits and the replacement character are not letters).
bool IsNameLetter(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    // From 0xC0 up Latin-1 is letters but for the signs × (0xD7) and ÷ (0xF7).
    if (c < 0xC0 || c == 0xD7 || c == 0xF7) return false;
    if (c >= 0x2000 && c <= 0x2BFF) return false;  // punctuation, symbols, arrows, shapes
    if (c >= 0x3000 && c <= 0x303F) return false;  // CJK punctuation
    if (c >= 0xFF00 && c <= 0xFF20) return false;  // full-width punctuation and digits
    if (c == 0xFFFD) return false;
    return true;
}

bool Bounded(std::string_view text) {
    return LoginUIManager::CharacterCount(text) <= LoginUIManager::MaxInputLength;
}

// One flag for the process: ShowRequestingTips and HideRequestingTips pass on only changes, so two
// shows need just one hide.
bool& RequestingTipsShown() {
    static bool shown = false;
    return shown;
}
}  // namespace

std::string LoginUIManager::StoredKey(std::string_view key) {
    return std::string(key) + PlayerPrefsMgr::GuestSuffix;
}

std::string LoginUIManager::GetLastUserAccount() {
    return engine::Preferences::GetString(StoredKey(LastAccountKey), "");
}

void LoginUIManager::SetLastUserAccount(std::string_view account) {
    engine::Preferences::SetString(StoredKey(LastAccountKey), account);
}

std::string LoginUIManager::GetLastUserPwd() {
    // Open gets the same name that Seal got, so both sides must build it alike. What cannot be
    // opened reads as empty, like no password at all.
    const std::string name = StoredKey(LastPasswordKey);
    std::string sealed = engine::Preferences::GetString(name, "");
    if (sealed.empty()) return "";
    return CredentialVault::Open(sealed, name).value_or("");
}

void LoginUIManager::SetLastUserPwd(std::string_view password) {
    const std::string name = StoredKey(LastPasswordKey);
    engine::Preferences::SetString(name, CredentialVault::Seal(password, name));
}

std::string LoginUIManager::GetLastVistorUserId() {
    return engine::Preferences::GetString(StoredKey(LastVistorUserIdKey), "");
}

void LoginUIManager::SetLastVistorUserId(std::string_view userId) {
    engine::Preferences::SetString(StoredKey(LastVistorUserIdKey), userId);
}

void LoginUIManager::ShowRequestingTips() {
    if (RequestingTipsShown()) return;
    RequestingTipsShown() = true;
    LoginUiHooks::Current().ShowRequestingTips();
}

void LoginUIManager::HideRequestingTips() {
    if (!RequestingTipsShown()) return;
    RequestingTipsShown() = false;
    LoginUiHooks::Current().HideRequestingTips();
}

bool LoginUIManager::IsRequestingTipsShown() {
    return RequestingTipsShown();
}

bool LoginUIManager::isRequesting() {
    LoginNetManager* client = LoginNetManager::InstanceIfAny();
    return client && client->isRequesting();
}

void LoginUIManager::Remember(std::string_view email, std::string_view password) {
    SetLastUserAccount(email);
    SetLastUserPwd(password);
}

void LoginUIManager::Save() {
    engine::Preferences::Save();
}

void LoginUIManager::ShowBigTips(const std::string& text) {
    LoginUiHooks::Current().ShowBigTips(text);
}

void LoginUIManager::LoginWithRemembered() {
    LoginDialog* dialog = OpenDialog<LoginDialog>();
    if (dialog) dialog->LoginWithRemembered();
}

void LoginUIManager::AddStepButtons(SDialog& dialog, std::function<void()> confirm) {
    dialog.AddButtonClick(
        "closeBtn",
        [&dialog] {
            dialog.Close();
            OpenDialog<LoginDialog>();
        },
        0);
    dialog.AddButtonClick("confirmBtn", std::move(confirm), 0.5f);
}

// The shop opens in every case and the prompt comes after it. Without a stored account the guide
// opens even for a logged-in user, whereas CheckValidBuy looks at the login first.
void LoginUIManager::GuideToOpenShopDialog() {
    OpenDialog<ShopDialog>();
    LoginNetManager* client = LoginNetManager::InstanceIfAny();
    if (GetLastUserAccount().empty())
        OpenDialog<RegisterGuideDialog>();
    else if (!client || !client->isLogin())
        OpenDialog<LoginDialog>();
}

bool LoginUIManager::CheckValidBuy() {
    LoginNetManager* client = LoginNetManager::InstanceIfAny();
    if (client && client->isLogin()) return true;
    if (!GetLastUserAccount().empty()) {
        LoginUiHooks::Current().OpenLoginDialog(InputFormatErrorTag::None, "");
    } else {
        LoginUiHooks::Current().OpenRegisterGuideDialog();
    }
    return false;
}

engine::fui::GComponent* LoginUIManager::ApplyControllerPage(engine::fui::GComponent* component,
                                                             std::string_view controller,
                                                             std::string_view page) {
    if (engine::fui::Controller* c = component ? component->GetController(controller) : nullptr)
        c->SetSelectedPage(page);
    return component;
}

bool LoginUIManager::IsControllerPage(const engine::fui::GComponent* component, std::string_view controller,
                                      std::string_view page) {
    const engine::fui::Controller* c = component ? component->GetController(controller) : nullptr;
    return c && c->selectedPage() == page;
}

size_t LoginUIManager::CharacterCount(std::string_view text) {
    return engine::Utf8::CharacterCount(text);
}

bool LoginUIManager::VerifyName(std::string_view text) {
    if (text.empty() || !Bounded(text)) return false;
    for (char32_t c : engine::Utf8::CodePoints(text))
        if (!IsNameLetter(c) && c != U' ' && c != U'\'' && c != U'-') return false;
    return true;
}

bool LoginUIManager::VerifyEmail(std::string_view text, bool isRegister, std::string& message) {
    // Set before any check, so the message holds this after a success too; only the return value
    // tells.
    message = InvalidEmailMessage;
    if (text.empty() || !Bounded(text)) return false;
    if (isRegister && text.find(' ') != std::string_view::npos) {
        message = EmailSpacesMessage;
        return false;
    }
    static const std::regex kEmail(R"(^\w+.*@.*\..*$)");
    return std::regex_match(text.begin(), text.end(), kEmail);
}

// At least 6 characters are needed: "ééé" is 6 bytes but counts 3 and fails.
bool LoginUIManager::VerifyPassword(std::string_view text) {
    return Bounded(text) && CharacterCount(text) > 5;
}

bool LoginUIManager::VerifySecureCode(std::string_view text) {
    return Bounded(text) && CharacterCount(text) > 3;
}

// Two empty fields do not count as the same.
bool LoginUIManager::IsSamePassword(std::string_view a, std::string_view b) {
    return !a.empty() && !b.empty() && a == b;
}

bool LoginUIManager::VerifyZipCode(std::string_view text) {
    if (text.size() != 5) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// The notice opens here, so a caller just returns on false, as LoginDialog does.
bool LoginUIManager::NetworkOrNotice() {
    if (sdk::Sdk::IsNetworkOk()) return true;
    OpenDialog<NoNetWorkDialog>();
    return false;
}

}  // namespace UserLogin
