#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "account/AccountTestSupport.h"
#include "account/ui/ResultCode.h"
#include "account/ui/ServiceAnswer.h"
#include "engine/fui/GComponent.h"
#include "engine/fui/GRichTextField.h"
#include "engine/fui/GTextField.h"
#include "engine/fui/TextKeys.h"
#include "engine/fui/UIPackage.h"
#include "engine/platform/Localization.h"
#include "engine/render/DrawList.h"

namespace {

using engine::fui::GObject;

// Room a text may take beyond its field for antialiased edges.
constexpr float kSlack = 1.0f;

// The text as it shows on screen: rich text without its markup, the app's name in its template.
std::string Shown(engine::fui::GTextField& field) {
    std::string text;
    if (auto* rich = field.asRichTextField())
        for (const auto& span : rich->Spans()) text += span.text;
    else
        text = field.displayedText();
    for (size_t at = text.find("{name}"); at != std::string::npos; at = text.find("{name}", at))
        text.replace(at, 6, "Volkaran");
    return text;
}

// Every text of `object` and below that is wider or taller than its field.
void CollectOverflows(GObject& object, const std::string& path, std::vector<std::string>& out) {
    std::string here = path + "/" + object.name();
    if (engine::fui::GTextField* field = object.asTextField(); field && !object.asTextInput()) {
        const std::string text = Shown(*field);
        engine::TextStyle style;
        style.fontSize = field->textFormat.size;
        style.bold = field->textFormat.bold;
        style.wrap = field->wordWrap;
        engine::Vector2 size = engine::DrawList::MeasureText(text, style, field->width());
        if (!text.empty() && (size.x > field->width() + kSlack || size.y > field->height() + kSlack))
            out.push_back(here + ": \"" + text + "\" needs " + std::to_string(static_cast<int>(size.x)) +
                          "x" + std::to_string(static_cast<int>(size.y)) + ", the field is " +
                          std::to_string(static_cast<int>(field->width())) + "x" +
                          std::to_string(static_cast<int>(field->height())));
    }
    if (engine::fui::GComponent* com = object.asCom())
        for (const auto& child : com->children()) CollectOverflows(*child, here, out);
}

// Texts the dialogs put into fields of the packages, beside the ones the packages name themselves.
struct Placed {
    const char* package;
    const char* item;
    const char* path;
    std::vector<std::string> keys;
};

std::vector<Placed> PlacedByCode() {
    std::vector<std::string> tips = {
        "account.tip_login_ok", "account.tip_register_ok", "account.tip_code_sent", "account.tip_logout_ok",
        "account.tip_deleted",  "pay.tip_purchase_ok",     "account.no_account_id", "pay.address_copied"};
    // The service's answers, as tips and under the login dialog's password field.
    for (int32_t code : {1002101, 1002103, 1002104, 1002201})
        tips.push_back(UserLogin::ServiceAnswer::KeyOf(code));
    std::vector<std::string> codes;
    for (int32_t code = 0; UserLogin::ResultCodeName(code) != std::to_string(code); ++code)
        codes.push_back(UserLogin::ResultCodeName(code));
    return {
        {"UserLogin", "密码框", "viewBtn", {"account.hide"}},
        {"UserLogin", "注册界面", "emailErrorTips", {"account.email_no_spaces"}},
        {"UserLogin", "登录界面", "pwdErrorTips", {UserLogin::ServiceAnswer::KeyOf(1002103)}},
        {"UserLogin", "新通用提示", "title", tips},
        {"Common", "新通用提示", "title", codes},
    };
}

// Translations are often longer than the English text: each must still fit the field the package gives it,
// on one line where the field has one, without a word cut at its edge.
TEST(DialogTextFitTest, EveryTextFitsItsFieldInEveryLanguage) {
    account_test::AccountWorld run;
    std::vector<std::string> overflows;
    for (const std::string& language : engine::Localization::Languages()) {
        engine::Localization::SetLanguage(language);
        for (const char* name : {"UserLogin", "Common"}) {
            engine::fui::UIPackage::RemovePackage(name);
            engine::fui::UIPackage* package = engine::fui::UIPackage::AddPackage(name);
            ASSERT_NE(package, nullptr) << name;
            for (const std::string& item : package->itemNames()) {
                engine::fui::GObjectPtr object = package->CreateObject(item);
                ASSERT_NE(object, nullptr) << item;
                CollectOverflows(*object, language + " " + name, overflows);
                for (const Placed& placed : PlacedByCode()) {
                    if (item != placed.item || std::string(name) != placed.package) continue;
                    GObject* field = object->asCom()->GetChildByPath(placed.path);
                    ASSERT_NE(field, nullptr) << item << " " << placed.path;
                    for (const std::string& key : placed.keys) {
                        engine::fui::TextKeys::Bind(*field, key);
                        CollectOverflows(*field, language + " " + name + "/" + item + " (" + key + ")",
                                         overflows);
                    }
                }
                object->Dispose();
            }
        }
    }
    std::string listed;
    for (const auto& line : overflows) listed += line + "\n";
    EXPECT_TRUE(overflows.empty()) << listed;
}

}  // namespace
