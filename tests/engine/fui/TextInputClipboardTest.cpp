/*
 * Drives text fields through the clipboard and selection keys, then checks both the field's text
 * and the clipboard. The fixture builds a form with a length-limited email field and a password
 * field. Press sends a scripted key and runs frames, so the key has been handled before a test
 * looks at the result. Keys act on the focused field, so tests request focus first. Caret and
 * selection carry over from one press to the next, which makes the order of presses part of what
 * is tested.
 */
#include "FuiFixture.h"
#include "engine/fui/GRoot.h"
#include "engine/fui/GTextInput.h"
#include "engine/input/InputModule.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Clipboard.h"
#include "engine/ui/UISystem.h"

using namespace engine;
using namespace engine::fui;

namespace {

const char* kForm = R"({"components": {"Form": {"size": [600, 300], "children": [
  {"type": "input", "name": "email", "xy": [20, 20], "size": [400, 50], "maxLength": 12},
  {"type": "input", "name": "password", "xy": [20, 100], "size": [400, 50], "password": true}
]}}})";

// The keys arrive as a player's would: scripted key presses read by the input module and the UI system.
class TextInputClipboard : public fuitest::Fui {
  protected:
    void SetUp() override {
        Fui::SetUp();
        world.AddModule<InputModule>();
        world.AddModule<UISystem>();
        world.RunFrame(1.0 / 60);
        Package("Clip", kForm);
        form = Make("Clip", "Form");
        GRoot::inst()->AddChild(form);
        email = form->GetChild("email")->asTextInput();
        password = form->GetChild("password")->asTextInput();
        // The clipboard is reached through static calls and is not part of the fixture, so it is
        // emptied here to keep one test's text out of the next.
        Clipboard::SetText("");
    }
    void Press(KeyCode key) {
        ScriptedInput::PressKey(key);
        // Tests read the text straight after Press, so the key's whole effect has to arrive within
        // these two frames.
        world.RunFrames(2);
    }

    std::shared_ptr<GComponent> form;
    // Borrowed from form, which has to outlive both pointers.
    GTextInput* email = nullptr;
    GTextInput* password = nullptr;
};

TEST_F(TextInputClipboard, PasteAppendsOneLineWithinTheMaximumLength) {
    // The SetText calls below also alter the text, yet the final count is 4, one for each paste:
    // setting text from code must not raise onChanged.
    int changes = 0;
    email->onChanged.Add([&] { ++changes; });
    email->RequestFocus();
    email->SetText("a@");
    // "a@" uses 2 of the 12 code points and leaves 10, so the long text is cut to "averyveryv". In
    // the second case the leading break vanishes, while the inner \r\n becomes one space, not two.
    struct Case {
        const char* clipboard;
        const char* expected;
    } cases[] = {
        {"b.com\n", "a@b.com"},                         // the copied line's break is dropped
        {"\r\nx y\r\nz", "a@x y z"},                    // inner breaks become spaces
        {"averyveryverylong.example", "a@averyveryv"},  // cut at 12 code points
        {"çğü", "a@çğü"},                               // counted in code points, not bytes
    };
    for (const Case& c : cases) {
        email->SetText("a@");
        Clipboard::SetText(c.clipboard);
        Press(KeyCode::Paste);
        EXPECT_EQ(email->text(), c.expected) << c.clipboard;
    }
    EXPECT_EQ(changes, 4) << "a paste is a change by the player";

    email->ReleaseFocus();
    email->SetText("kept");
    Clipboard::SetText("ignored");
    Press(KeyCode::Paste);
    EXPECT_EQ(email->text(), "kept") << "no paste into a field without focus";
}

TEST_F(TextInputClipboard, CopyAndCutTakeTheTextButNeverAPassword) {
    email->SetText("me@mail.io");
    email->RequestFocus();
    // Nothing is selected here, so Copy takes the whole text and leaves the field as it was.
    Press(KeyCode::Copy);
    EXPECT_EQ(Clipboard::GetText(), "me@mail.io");
    EXPECT_EQ(email->text(), "me@mail.io");

    email->SetText("cut@me.io");
    Press(KeyCode::Cut);
    EXPECT_EQ(Clipboard::GetText(), "cut@me.io");
    EXPECT_EQ(email->text(), "");

    // A known marker: if either key wrote to the clipboard, even an empty string, "before" would
    // be gone.
    Clipboard::SetText("before");
    password->SetText("hunter22");
    password->RequestFocus();
    Press(KeyCode::Copy);
    Press(KeyCode::Cut);
    EXPECT_EQ(Clipboard::GetText(), "before") << "a password is never copied";
    EXPECT_EQ(password->text(), "hunter22");

    Clipboard::SetText("s3cret\n");
    password->SetText("");
    Press(KeyCode::Paste);
    EXPECT_EQ(password->text(), "s3cret") << "pasting into a password field works";
    EXPECT_EQ(password->displayedInputText(), "******");
}

// The keys a desktop user tries first, one step after another on one field.
TEST_F(TextInputClipboard, SelectionKeysEditLikeADesktopField) {
    email->maxLength = 0;
    email->SetText("hello world");
    email->RequestFocus();
    Clipboard::SetText("");
    // The rows form one sequence, so a row cannot be moved or removed alone. SelectHome keeps the
    // fixed end at the end of the line, hence "ld" grows to the full 12 letters. LeftArrow then
    // drops that selection at 0, RightArrow moves to 1, and SelectEnd takes "hello world", which
    // "!" replaces to give "X!".
    struct Step {
        KeyCode key;
        const char* typed;  // typed after the key, or nullptr
        const char* text;
        const char* clipboard;
    } steps[] = {
        {KeyCode::Home, "X", "Xhello world", ""},
        {KeyCode::End, nullptr, "Xhello world", ""},
        {KeyCode::SelectLeft, nullptr, "Xhello world", ""},
        {KeyCode::SelectLeft, nullptr, "Xhello world", ""},
        {KeyCode::Copy, nullptr, "Xhello world", "ld"},        // the selection, not the whole text
        {KeyCode::SelectHome, nullptr, "Xhello world", "ld"},  // now the whole line is selected
        {KeyCode::Copy, nullptr, "Xhello world", "Xhello world"},
        {KeyCode::LeftArrow, nullptr, "Xhello world", "Xhello world"},  // to the selection's start
        {KeyCode::RightArrow, nullptr, "Xhello world", "Xhello world"},
        {KeyCode::SelectEnd, "!", "X!", "Xhello world"},  // typing replaces the selection
        {KeyCode::SelectAll, nullptr, "X!", "Xhello world"},
        {KeyCode::Cut, nullptr, "", "X!"},
        {KeyCode::Paste, nullptr, "X!", "X!"},
        {KeyCode::SelectRight, nullptr, "X!", "X!"},  // at the end: nothing to take
        {KeyCode::Home, nullptr, "X!", "X!"},
        {KeyCode::SelectRight, nullptr, "X!", "X!"},
        {KeyCode::Delete, nullptr, "!", "X!"},     // Delete takes the selection
        {KeyCode::Backspace, nullptr, "!", "X!"},  // nothing before the caret
        {KeyCode::Delete, nullptr, "", "X!"},
    };
    int i = 0;
    for (const Step& step : steps) {
        Press(step.key);
        if (step.typed) {
            ScriptedInput::TypeText(step.typed);
            world.RunFrames(2);
        }
        EXPECT_EQ(email->text(), step.text) << "step " << i;
        EXPECT_EQ(Clipboard::GetText(), step.clipboard) << "step " << i;
        ++i;
    }

    // Code points, not bytes: Shift+Left takes one whole letter.
    email->SetText("çğü");
    Press(KeyCode::SelectLeft);
    Press(KeyCode::Backspace);
    EXPECT_EQ(email->text(), "çğ");
    // The caret goes from the end of "çğ" to between the two letters, so Backspace removes "ç" and
    // not "ğ".
    Press(KeyCode::LeftArrow);
    Press(KeyCode::Backspace);
    EXPECT_EQ(email->text(), "ğ");
}

TEST_F(TextInputClipboard, ASelectedPasswordNeverLeavesAndAFullFieldTakesAPasteInPlaceOfItsSelection) {
    Clipboard::SetText("before");
    password->SetText("hunter22");
    password->RequestFocus();
    Press(KeyCode::SelectAll);
    Press(KeyCode::Copy);
    Press(KeyCode::Cut);
    EXPECT_EQ(Clipboard::GetText(), "before") << "a selected password is still never copied";
    EXPECT_EQ(password->text(), "hunter22");
    // No key selects again after Cut, so a result of just "x" also shows that the refused Copy and
    // Cut left the selection in place.
    ScriptedInput::TypeText("x");
    world.RunFrames(2);
    EXPECT_EQ(password->text(), "x") << "typing replaces the selected password";

    email->SetText("abcdefghijkl");  // at its 12 code points
    email->RequestFocus();
    Press(KeyCode::SelectLeft);
    Press(KeyCode::SelectLeft);
    Clipboard::SetText("XYZ");
    // Removing the selected "kl" leaves 10 code points, so 2 of the 3 pasted letters fit.
    Press(KeyCode::Paste);
    EXPECT_EQ(email->text(), "abcdefghijXY") << "the selection makes room, the limit still holds";
}

}  // namespace
