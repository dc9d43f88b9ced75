/*
 * Drives LoginInputItem and LoginObjectMap against real dialog contents of the login package. A
 * test builds a content, binds an item to it with Init, fills fields through the setters or by
 * simulated typing, and then compares the returned error flags with the marks and tips on screen.
 * Both sides are checked because a field's state page, its tip and the flag must agree. The UI
 * root is shared by the process and is reset around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "account/ui/LoginInputItem.h"
#include "account/ui/LoginObjectMap.h"
#include "engine/core/World.h"
#include "engine/fui/Controller.h"
#include "engine/fui/FuiModule.h"
#include "engine/fui/GButton.h"
#include "engine/fui/GRoot.h"
#include "engine/fui/GTextInput.h"
#include "engine/fui/Transition.h"
#include "engine/fui/UIPackage.h"

namespace {

using namespace UserLogin;
using engine::fui::GComponent;
using engine::fui::GTextInput;
using engine::fui::UIPackage;

// A dialog content of the shipped login package, built in a world with the UI-package module.
class LoginInputItemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::fui::GRoot::Reset();
        world.AddModule<engine::fui::FuiModule>();
        ASSERT_NE(UIPackage::AddPackage("UserLogin"), nullptr);
    }
    void TearDown() override { engine::fui::GRoot::Reset(); }

    // An item that is no component fails here with its name. The returned pointer shares ownership
    // with the root, so raw pointers taken from the content stay valid while the test holds it.
    std::shared_ptr<GComponent> Make(const char* item) {
        auto com = std::dynamic_pointer_cast<GComponent>(UIPackage::CreateObject("UserLogin", item));
        EXPECT_TRUE(com) << item;
        engine::fui::GRoot::inst()->AddChild(com);
        return com;
    }
    // A field such as "emailInput" is a component of its own, and the text input is its child
    // "input", hence the two steps.
    static GTextInput* Input(GComponent& com, const char* field) {
        return LoginObjectMap(&com).Get(field, "input")->asTextInput();
    }
    // A field is marked as wrong by page "no" of its own "state" controller; the error tip is a
    // separate child of the dialog, read by Shown.
    static bool StateNo(GComponent& com, const char* field) {
        return LoginObjectMap(&com).Get(field)->asCom()->GetController("state")->selectedPage() == "no";
    }
    static bool Shown(GComponent& com, const char* label) { return com.GetChild(label)->visible(); }
    // Focus, typing and focus leaving, as the keyboard does it.
    static void Type(GTextInput* input, const std::string& text) {
        // The order matters: text goes to the input while it has focus, and losing focus commits
        // it, which is when the field is checked. The setters used elsewhere skip these steps.
        input->RequestFocus();
        input->OnTextInput(text);
        input->ReleaseFocus();
    }

    engine::World world;
};

TEST_F(LoginInputItemTest, ObjectMapWalksNamedChildren) {
    auto com = Make("登录界面");
    LoginObjectMap map(com.get());
    EXPECT_TRUE(map.HasObj("emailInput"));
    EXPECT_FALSE(map.HasObj("secureCodeInput"));
    EXPECT_NE(map.Get("pwdInput", "viewBtn"), nullptr);
    EXPECT_EQ(map.Get("pwdInput", "missing"), nullptr);
    EXPECT_EQ(map.Get("missing", "input"), nullptr);
    EXPECT_EQ(map.Get("loginBtn", "title", "deeper"), nullptr);  // a text has no children
    GTextInput* input = nullptr;
    // The type of the pointer passed in decides what is accepted, so the same path succeeds for a
    // text input and fails for a button.
    EXPECT_TRUE(map.GetObj(input, "emailInput", "input"));
    engine::fui::GButton* button = nullptr;
    EXPECT_FALSE(map.GetObj(button, "emailInput", "input"));  // there, but not a button
    EXPECT_EQ(button, nullptr);

    // Unnamed children are skipped; of two with one name the later counts.
    auto parent = std::make_shared<GComponent>();
    auto first = std::make_shared<GComponent>(), second = std::make_shared<GComponent>();
    auto unnamed = std::make_shared<GComponent>();
    first->SetName("twin");
    second->SetName("twin");
    parent->AddChild(first);
    parent->AddChild(unnamed);
    parent->AddChild(second);
    LoginObjectMap twins(parent.get());
    EXPECT_EQ(twins.size(), 1u);
    EXPECT_EQ(twins.Get("twin"), second.get());
}

// The password "12345" fails while the email passes, so the result is Pwd alone and only the
// password's mark and tip appear.
TEST_F(LoginInputItemTest, LoginFieldsMarkOnlyWhatFails) {
    auto com = Make("登录界面");
    LoginInputItem item;
    item.Init(com.get());
    EXPECT_FALSE(Shown(*com, "emailErrorTips"));
    item.SetEmail("player@example.com");
    item.SetPassword("12345");
    EXPECT_EQ(item.CheckInputTextFormat(), InputFormatErrorTag::Pwd);
    EXPECT_TRUE(StateNo(*com, "pwdInput"));
    EXPECT_FALSE(StateNo(*com, "emailInput"));
    EXPECT_TRUE(Shown(*com, "pwdErrorTips"));
    EXPECT_FALSE(Shown(*com, "emailErrorTips"));

    // Focus back in clears the mark; a valid commit keeps it clear.
    GTextInput* pwd = Input(*com, "pwdInput");
    // Typing adds to the text already there: "12345" becomes "123456", which is long enough to
    // pass.
    Type(pwd, "6");
    EXPECT_FALSE(StateNo(*com, "pwdInput"));
    EXPECT_FALSE(Shown(*com, "pwdErrorTips"));
    EXPECT_EQ(item.CheckInputTextFormat(), InputFormatErrorTag::None);
}

// A blank field is dimmed to an alpha of 0.4 and goes back to 1 once it holds text. The dimming is
// apart from the error mark: at the start the field is dimmed, and its mark comes with the commit.
TEST_F(LoginInputItemTest, CommitRulesAndBlankFields) {
    auto com = Make("登录界面");
    LoginInputItem item;
    item.Init(com.get());
    GTextInput* email = Input(*com, "emailInput");
    EXPECT_FLOAT_EQ(email->alpha(), 0.4f);  // empty at start
    // The spaces are removed before the message is chosen, so this gets the general email error
    // and not the one about spaces, which needs a space within other text.
    Type(email, "   ");
    EXPECT_EQ(email->text(), "");  // only spaces: cleared on commit
    EXPECT_FLOAT_EQ(email->alpha(), 0.4f);
    EXPECT_TRUE(StateNo(*com, "emailInput"));
    EXPECT_TRUE(Shown(*com, "emailErrorTips"));
    EXPECT_EQ(com->GetChild("emailErrorTips")->text(), "Invalid email address.");
    Type(email, "a@b.c");
    EXPECT_FLOAT_EQ(email->alpha(), 1.0f);
    EXPECT_FALSE(StateNo(*com, "emailInput"));

    // The password's view button unmasks and masks again.
    GTextInput* pwd = Input(*com, "pwdInput");
    ASSERT_TRUE(pwd->displayAsPassword);
    auto* view = LoginObjectMap(com.get()).Get("pwdInput", "viewBtn")->asButton();
    // The same button works both ways, and its title changes with the masking: after the first
    // click it offers to hide the password again.
    view->FireClick();
    EXPECT_FALSE(pwd->displayAsPassword);
    EXPECT_EQ(view->title(), "Hide");
    view->FireClick();
    EXPECT_TRUE(pwd->displayAsPassword);
}

TEST_F(LoginInputItemTest, RegistrationChecksConfirmationAndAgreeSwitch) {
    auto com = Make("注册界面");
    LoginInputItem item;
    // Set before Init, so that the item is already in registration mode when it binds the content.
    item.isRegister = true;
    item.Init(com.get());
    item.SetEmail("pla yer@example.com");
    item.SetPassword("secret12");
    item.SetPwdConfirm("secret13");
    // The flags are bits and can be combined. The email has a space, and "secret13" differs from
    // "secret12"; the mismatch counts against the confirmation only, so the password's own tip
    // stays hidden.
    EXPECT_EQ(item.CheckInputTextFormat(), InputFormatErrorTag::Email | InputFormatErrorTag::PwdConfirm);
    EXPECT_EQ(com->GetChild("emailErrorTips")->text(), "Invalid email format. No spaces allowed.");
    EXPECT_TRUE(Shown(*com, "pwdConfirmErrorTips"));
    EXPECT_FALSE(Shown(*com, "pwdErrorTips"));

    item.SetEmail("player@example.com");
    item.SetPwdConfirm("secret12");
    auto* agree = com->GetChild("agreeBtn")->asCom();
    // Calls the click handlers directly with the button as their argument. The item's flag, the
    // button's "switch" page and the dialog's "agree" page must all change together.
    agree->onClick.Call(agree);  // the player unticks the terms
    EXPECT_FALSE(item.isAgree());
    EXPECT_EQ(agree->GetController("switch")->selectedPage(), "off");
    EXPECT_EQ(com->GetController("agree")->selectedPage(), "no");
    // The email and confirmation bits of the earlier check are gone, as both values are now valid,
    // and only the unticked terms remain.
    EXPECT_EQ(item.GetInputFormatErrorTag(), InputFormatErrorTag::Agree);
    // Nothing is typed here, so leaving a field again must not put a mark on its valid text.
    for (const char* field : {"emailInput", "pwdInput", "pwdConfirmInput"}) {
        Input(*com, field)->RequestFocus();  // focus in resets a field's mark
        Input(*com, field)->ReleaseFocus();
    }
    EXPECT_EQ(item.CheckInputTextFormat(), InputFormatErrorTag::Agree);
    // The terms have no error tip among these checks; the shaking button is the sign that they are
    // what stops the player, while the three fields stay unmarked.
    EXPECT_TRUE(agree->GetTransition("shake")->playing());
    for (const char* field : {"emailInput", "pwdInput", "pwdConfirmInput"})
        EXPECT_FALSE(StateNo(*com, field)) << field;
    // A second click ticks the terms again, and with the last bit gone the check passes.
    agree->onClick.Call(agree);
    EXPECT_EQ(item.CheckInputTextFormat(), InputFormatErrorTag::None);
}

// Enter and Tab both step to the next field and differ only on the last one, where Enter submits
// and Tab goes round to the start.
TEST_F(LoginInputItemTest, EnterMovesOnAndSubmitsFromTheLastField) {
    auto com = Make("重置密码界面");
    LoginInputItem item;
    item.Init(com.get());
    int submits = 0;
    item.SetSubmitAction([&] { ++submits; });
    auto fields = item.Fields();
    // The list gives the order in which the keys move on: the code comes first and the password's
    // confirmation last.
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0], Input(*com, "secureCodeInput"));
    EXPECT_EQ(fields[2], Input(*com, "pwdConfirmInput"));
    fields[0]->RequestFocus();
    fields[0]->OnKey(engine::UIKey::Enter);
    EXPECT_TRUE(fields[1]->focused());
    EXPECT_EQ(submits, 0);
    fields[1]->OnKey(engine::UIKey::Tab);
    EXPECT_TRUE(fields[2]->focused());
    fields[2]->OnKey(engine::UIKey::Enter);
    EXPECT_EQ(submits, 1);
    // Focus is asked for again because the submit just before may have changed it, and the Tab
    // step has to start from the last field.
    fields[2]->RequestFocus();
    fields[2]->OnKey(engine::UIKey::Tab);  // Tab wraps to the first field
    EXPECT_TRUE(fields[0]->focused());
}

// An item can be bound to any content: getters then give empty text and setters have no effect, so
// callers need not know which dialogs have fields.
TEST_F(LoginInputItemTest, DialogsWithoutFieldsBindNothing) {
    auto com = Make("无网络界面");
    LoginInputItem item;
    item.Init(com.get());
    EXPECT_EQ(item.email(), "");
    item.SetEmail("ignored@example.com");  // no field: nothing happens
    // An empty email field would be an error, but a field that does not exist is not checked at
    // all.
    EXPECT_EQ(item.CheckInputTextFormat(), InputFormatErrorTag::None);
    EXPECT_TRUE(item.Fields().empty());
}

}  // namespace
