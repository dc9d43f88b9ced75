#include "account/ui/LoginUiHooks.h"

#include "engine/core/Log.h"

namespace UserLogin {
namespace {
// Created on the first call, so the default exists however early a caller asks. Returned by
// reference because Set() assigns through it.
std::shared_ptr<LoginUiHooks>& Installed() {
    static std::shared_ptr<LoginUiHooks> hooks = std::make_shared<LoginUiHooks>();
    return hooks;
}

// Joins the names in table order: Email plus Pwd gives "Email | Pwd", and no match gives an empty
// string.
std::string Fields(InputFormatErrorTag tags) {
    static const std::pair<InputFormatErrorTag, const char*> kNames[] = {
        {InputFormatErrorTag::FirstName, "FirstName"},   {InputFormatErrorTag::LastName, "LastName"},
        {InputFormatErrorTag::Email, "Email"},           {InputFormatErrorTag::Pwd, "Pwd"},
        {InputFormatErrorTag::PwdConfirm, "PwdConfirm"}, {InputFormatErrorTag::Agree, "Agree"},
        {InputFormatErrorTag::SecureCode, "SecureCode"}, {InputFormatErrorTag::ZipCode, "ZipCode"}};
    std::string text;
    for (const auto& [tag, name] : kNames) {
        if (!HasTag(tags, tag)) continue;
        if (!text.empty()) text += " | ";
        text += name;
    }
    return text;
}
}  // namespace

void LoginUiHooks::ShowBigTips(const std::string& text) {
    engine::Log::Info("big tip: " + text);
}
void LoginUiHooks::ShowRequestingTips() {
    engine::Log::Info("dialog: LoginRequesting shown");
}
void LoginUiHooks::HideRequestingTips() {
    engine::Log::Info("dialog: LoginRequesting hidden");
}
void LoginUiHooks::ShowPayRequestingTips() {
    engine::Log::Info("dialog: WebPayRequesting shown");
}
void LoginUiHooks::HidePayRequestingTips() {
    engine::Log::Info("dialog: WebPayRequesting hidden");
}

void LoginUiHooks::OpenLoginDialog(InputFormatErrorTag wrongFields, const std::string& answer) {
    std::string marks = Fields(wrongFields);
    engine::Log::Info("dialog: LoginDialog" +
                      (marks.empty() ? std::string() : " (marked wrong: " + marks + ")") +
                      (answer.empty() ? std::string() : ", answer: " + answer));
}

void LoginUiHooks::OpenRegisterGuideDialog() {
    engine::Log::Info("dialog: RegisterGuideDialog");
}

void LoginUiHooks::ShowPayInBrowser(const std::string&, bool opened) {
    engine::Log::Info(std::string("dialog: WebPayBrowserDialog (") +
                      (opened ? "the browser was opened" : "no browser: the address to copy") + ")");
}

void LoginUiHooks::ShowPayReward(int32_t coins) {
    engine::Log::Info("dialog: WebPayRewardDialog (+" + std::to_string(coins) + ")");
}

LoginUiHooks& LoginUiHooks::Current() {
    return *Installed();
}

// Null becomes a new default, so Current() can dereference without a check. Replacing the hooks
// may destroy the old object, so a reference from Current() must not be kept across this call.
void LoginUiHooks::Set(std::shared_ptr<LoginUiHooks> hooks) {
    Installed() = hooks ? std::move(hooks) : std::make_shared<LoginUiHooks>();
}

}  // namespace UserLogin
