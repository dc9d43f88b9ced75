/*
 * Checks that the account dialogs read in the chosen language, both when they are opened in it and
 * when it changes under an open one. DialogTexts sets up a world with the UI modules, registers
 * the packages afresh and sets the language; the tests then open dialogs through it and compare
 * texts found by child path. The UI root, the dialog manager, the packages and the language are
 * shared by the whole process, so each DialogTexts must be gone before the next one is built.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "account/AccountTestSupport.h"
#include "account/ui/AccountDialog.h"
#include "account/ui/BigTips.h"
#include "account/ui/LoginDialog.h"
#include "account/ui/LoginUIManager.h"
#include "account/ui/RegisterDialog.h"
#include "account_e2e/DialogDriver.h"
#include "engine/fui/GRoot.h"
#include "engine/fui/GTextField.h"
#include "engine/fui/UIPackage.h"
#include "engine/platform/Localization.h"
#include "engine/render/DrawList.h"
#include "framework/scenes/SClickGate.h"
#include "framework/scenes/SDialogManager.h"

namespace {

using account_e2e::DialogDriver;
using engine::fui::GComponent;
using namespace UserLogin;

// The account dialogs built from the shipped packages and string tables, on a headless UI root.
class DialogTexts {
  public:
    explicit DialogTexts(const char* language) {
        DialogDriver::AddUiModules(*run.world);
        // The shipped files, not what another test left registered under their names.
        for (const char* name : {"UserLogin", "Common"}) {
            engine::fui::UIPackage::RemovePackage(name);
            engine::fui::UIPackage::AddPackage(name);
        }
        SClickGate::Reset();
        engine::Localization::SetLanguage(language);
        // One frame runs with the language already set, before the first dialog opens.
        run.RunFor(1.0 / 60.0);
    }
    // Tips and dialogs go while the root they were shown on still stands, then the root is reset,
    // and only after that does the manager release what was disposed. The world in run is a
    // member, so it outlives this whole body.
    ~DialogTexts() {
        BigTips::ClearBigTips();
        SDialogManager::Instance().CloseAll();
        engine::fui::GRoot::Reset();
        SDialogManager::Instance().ReleaseDisposed();
    }
    // Closes what is open first, so the item found afterwards belongs to the dialog just opened.
    // The result is null when the item does not show up in time, which is why callers assert on it
    // before reading texts.
    template <class Dialog>
    GComponent* Open(const char* item) {
        SDialogManager::Instance().CloseAll();
        LoginUIManager::OpenDialog<Dialog>();
        GComponent* shown = nullptr;
        // The lambda stores what it finds in shown, so the pointer is still there once the wait
        // ends.
        run.RunUntil([&] { return (shown = DialogDriver::Shown("UserLogin", item)) != nullptr; }, 5);
        return shown;
    }
    // A null content or a wrong path gives a marker with the path in it instead of a crash, so the
    // failed comparison itself tells which child was not found.
    static std::string Text(GComponent* content, const char* path) {
        engine::fui::GObject* object = content ? content->GetChildByPath(path) : nullptr;
        return object ? object->text() : "<missing " + std::string(path) + ">";
    }

    // Space left of the question and right of the link on the login link button.
    static float LeftMargin(engine::fui::GObject* link) {
        // The question is taken to end at the right edge of its field, so the free space is that
        // edge less the text's width. With x 10, field width 200 and a text 150 wide, 60 is left.
        engine::fui::GTextField* question = link->asCom()->GetChild("n41")->asTextField();
        return question->x() + question->width() - Width(*question);
    }
    static float RightMargin(engine::fui::GObject* link) {
        // The link is taken to start at the left edge of its field, so the text ends at x plus its
        // width. On a button 400 wide, a title at x 220 with a text 120 wide leaves 60.
        engine::fui::GTextField* title = link->asCom()->GetChild("title")->asTextField();
        return link->width() - title->x() - Width(*title);
    }
    // Measures the text itself, since a field can be wider than what it shows. No wrapping is
    // asked for, so the result is the width of the text on one line.
    static float Width(engine::fui::GTextField& field) {
        engine::TextStyle style;
        style.fontSize = field.textFormat.size;
        style.bold = field.textFormat.bold;
        return engine::DrawList::MeasureText(field.displayedText(), style).x;
    }

    // Being a member, it exists before the constructor body adds modules to its world.
    account_test::AccountWorld run;
};

TEST(DialogTextsTest, DialogsReadInTheChosenLanguage) {
    struct Case {
        const char* language;
        const char* loginTitle;
        const char* loginButton;
        const char* emailError;
        const char* noSpacesError;
        const char* haveAccount;
        const char* centreTitle;
        const char* notEnoughGold;
    } cases[] = {
        {"en", "Log In", "Log In", "Invalid email address.", "Invalid email format. No spaces allowed.",
         "Already have an account?", "Account", "Not enough gold."},
        {"ru", "Войти", "Войти", "Неверный адрес эл. почты.", "Неверный формат адреса. Пробелы недопустимы.",
         "Уже есть аккаунт?", "Аккаунт", "Недостаточно золота."},
        {"tr", "Giriş Yap", "Giriş Yap", "Geçersiz e-posta adresi.",
         "Geçersiz e-posta biçimi. Boşluk kullanılamaz.", "Zaten hesabın var mı?", "Hesap",
         "Yeterli altın yok."},
        {"de", "Anmelden", "Anmelden", "Ungültige E-Mail-Adresse.",
         "Ungültiges E-Mail-Format. Keine Leerzeichen.", "Schon ein Konto?", "Konto", "Nicht genug Gold."},
    };
    // A new DialogTexts per row means that each language starts with newly loaded packages and no
    // open dialog. The trace adds the language to a failure's message, as the checks are the same
    // for all rows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        DialogTexts screen(c.language);

        GComponent* login = screen.Open<LoginDialog>("登录界面");
        ASSERT_NE(login, nullptr);
        EXPECT_EQ(DialogTexts::Text(login, "title"), c.loginTitle);
        EXPECT_EQ(DialogTexts::Text(login, "loginBtn"), c.loginButton);
        // This address has no space and gets the general message; the one typed into the
        // registration below has a space and gets the message about spaces.
        ASSERT_TRUE(DialogDriver::Type(login, "emailInput", "not-an-address"));
        EXPECT_TRUE(login->GetChild("emailErrorTips")->visible());
        EXPECT_EQ(DialogTexts::Text(login, "emailErrorTips"), c.emailError);

        GComponent* reg = screen.Open<RegisterDialog>("注册界面");
        ASSERT_NE(reg, nullptr);
        EXPECT_EQ(DialogTexts::Text(reg, "loginBtn.n41"), c.haveAccount);
        // The question and the link differ in length from language to language, so fixed positions
        // would not stay centred. Equal margins, within 1, show that the pair was placed by its
        // measured width.
        EXPECT_NEAR(DialogTexts::LeftMargin(reg->GetChildByPath("loginBtn")),
                    DialogTexts::RightMargin(reg->GetChildByPath("loginBtn")), 1.0f)
            << "the question and its link sit centred on the button";
        ASSERT_TRUE(DialogDriver::Type(reg, "emailInput", "two words@example.com"));
        EXPECT_EQ(DialogTexts::Text(reg, "emailErrorTips"), c.noSpacesError);

        GComponent* centre = screen.Open<AccountDialog>("用户账号");
        ASSERT_NE(centre, nullptr);
        EXPECT_EQ(DialogTexts::Text(centre, "title"), c.centreTitle);

        ASSERT_NE(BigTips::ShowTips(3), nullptr);  // ResultCode NotEnoughGold
        bool shown = false;
        // The tip is looked for among all children of the top layer, so its place in the order
        // does not matter.
        for (const auto& tip : engine::fui::GRoot::inst()->topLayer()->children())
            shown = shown || tip->text() == c.notEnoughGold;
        EXPECT_TRUE(shown) << "the result code's tip";
    }
}

// The dialog is not reopened after the change, so the new texts must reach objects that already
// exist.
TEST(DialogTextsTest, AnOpenDialogFollowsALanguageChangeAndKeepsWhatWasTyped) {
    DialogTexts screen("en");
    GComponent* login = screen.Open<LoginDialog>("登录界面");
    ASSERT_NE(login, nullptr);
    // Brings up an error text before the switch, so that a message shown in answer to input is
    // tested as well as the fixed labels.
    ASSERT_TRUE(DialogDriver::Type(login, "emailInput", "bad"));
    ASSERT_EQ(DialogTexts::Text(login, "emailErrorTips"), "Invalid email address.");

    engine::Localization::SetLanguage("fr");
    screen.run.RunFor(1.0 / 60.0);
    EXPECT_EQ(DialogTexts::Text(login, "title"), "Connexion");
    EXPECT_EQ(DialogTexts::Text(login, "emailErrorTips"), "Adresse e-mail invalide.");
    EXPECT_EQ(DialogTexts::Text(login, "forgotBtn"), "Mot de passe oublié ?");
    EXPECT_EQ(DialogTexts::Text(login, "emailInput.input"), "bad") << "the player's text is no table text";
}

}  // namespace
