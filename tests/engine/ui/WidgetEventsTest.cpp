/*
 * Drives dropdown, input field and toggle widgets with simulated taps, keys and typed text, then
 * checks the values, focus and events that result. Scripted keys and text are queued, so frames
 * run after them before anything is checked. Listeners append to local lists or counters, which
 * lets a test assert the order of events and also that none was sent. The last two tests need no
 * world: they check the corner points computed for radial fills and star shapes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiInputFixture.h"
#include "UiTestObjects.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Clipboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using uitest::MakeBox;

namespace {

class Widgets : public uitest::UiInput {
  protected:
    void SetUp() override {
        // The base SetUp comes first because it sets the screen size and adds the input and UI
        // modules.
        UiInput::SetUp();
        canvas = uitest::MakeCanvas();
    }
    GameObject* canvas = nullptr;
};

TEST_F(Widgets, DropdownOpensSelectsAndClosesAboveEverything) {
    GameObject* go = MakeBox(canvas, "Floors", 100, 100, 300, 60);
    auto* dd = go->AddComponent<Dropdown>();
    dd->options = {"zero", "one", "two", "three"};
    std::vector<int> changes;
    dd->onValueChanged.AddListener([&](const int& v) { changes.push_back(v); });
    // A button right under where the list opens must not take the press meant for the list.
    GameObject* under = MakeBox(canvas, "Under", 100, 160, 300, 200);
    under->AddComponent<Image>();
    int underClicks = 0;
    under->AddComponent<Button>()->onClick.AddListener([&] { ++underClicks; });

    Tap({250, 130});
    ASSERT_TRUE(dd->isExpanded());
    // The list hangs from the bottom edge of the box, 100 + 60 = 160, and each option gets the
    // height of the box: 4 * 60 = 240.
    EXPECT_EQ(dd->ListRect(), (DrawRect{100, 160, 300, 240}));
    // Two rows below 160 start at 280, and 30 more is the middle of option 2, y 310. That point
    // also lies inside the Under button, which spans 160 to 360.
    Tap({250, 160 + 60 * 2 + 30});  // option "two"
    EXPECT_FALSE(dd->isExpanded());
    EXPECT_EQ(dd->value, 2);
    EXPECT_EQ(dd->captionText(), "two");
    EXPECT_EQ(underClicks, 0);

    Tap({250, 130});
    Tap({1500, 900});  // elsewhere: closes, keeps the value, the world does not see it
    EXPECT_FALSE(dd->isExpanded());
    EXPECT_EQ(dd->value, 2);
    EXPECT_EQ(worldTaps->began, 0);

    Tap({250, 130});
    Tap({250, 160 + 60 * 2 + 30});  // the same option again: no change event
    dd->SetValue(9);                // clamped to the last option
    dd->SetValueWithoutNotify(0);
    // The 2 comes from the first pick and the 3 from the clamped 9; picking 2 again and
    // SetValueWithoutNotify add nothing.
    EXPECT_EQ(changes, (std::vector<int>{2, 3}));
    EXPECT_EQ(dd->value, 0);
    dd->interactable = false;
    Tap({250, 130});
    EXPECT_FALSE(dd->isExpanded());
}

TEST_F(Widgets, InputFieldTakesFocusTextKeysAndEndsEditOnSubmitOrFocusOut) {
    GameObject* go = MakeBox(canvas, "Email", 100, 100, 400, 60);
    auto* field = go->AddComponent<InputField>();
    field->characterLimit = 8;
    std::vector<std::string> log;
    field->onValueChanged.AddListener([&](const std::string& s) { log.push_back("change:" + s); });
    field->onSubmit.AddListener([&](const std::string& s) { log.push_back("submit:" + s); });
    field->onEndEdit.AddListener([&](const std::string& s) { log.push_back("end:" + s); });

    ScriptedInput::TypeText("ignored");  // not focused: typing goes nowhere
    Frames(2);
    EXPECT_EQ(field->text, "");
    Tap({200, 130});
    ASSERT_TRUE(field->isFocused());
    EXPECT_EQ(ui->focused(), field);
    ScriptedInput::TypeText("ab\xC3\xA7");  // "abç"
    Frames(2);
    // The caret stands after the ç, so one step left puts it between b and ç. It moves by
    // character, not by byte: ç is two bytes in UTF-8.
    ScriptedInput::PressKey(KeyCode::LeftArrow);
    Frames(2);
    ScriptedInput::PressKey(KeyCode::Backspace);  // removes "b"
    Frames(2);
    // Text goes in at the caret, after the a. With a and ç taking two of the eight places, only
    // 123456 fits; the result has eight characters but nine bytes.
    ScriptedInput::TypeText("123456789");  // cut to the 8-character limit
    Frames(2);
    ScriptedInput::PressKey(KeyCode::Return);
    Frames(2);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text, "a123456\xC3\xA7");
    // Each burst of typing gives one change event with the text already cut, the caret move gives
    // none, and Return sends submit before end.
    EXPECT_EQ(log,
              (std::vector<std::string>{"change:ab\xC3\xA7", "change:a\xC3\xA7", "change:a123456\xC3\xA7",
                                        "submit:a123456\xC3\xA7", "end:a123456\xC3\xA7"}));
    // The second edit changes nothing and is not submitted, so losing the focus logs the end event
    // alone.
    log.clear();
    Tap({200, 130});
    Tap({1500, 900});  // a press elsewhere ends the edit
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(log, (std::vector<std::string>{"end:a123456\xC3\xA7"}));
}

TEST_F(Widgets, DropdownTakesTheKeyboardAfterAClick) {
    GameObject* go = MakeBox(canvas, "Weapons", 100, 100, 300, 60);
    auto* dd = go->AddComponent<Dropdown>();
    dd->options = {"zero", "one", "two"};
    std::vector<int> changes;
    dd->onValueChanged.AddListener([&](const int& v) { changes.push_back(v); });
    ScriptedInput::PressKey(KeyCode::DownArrow);  // not focused yet: nothing
    Frames(2);
    Tap({250, 130});
    ASSERT_EQ(ui->focused(), dd);
    ScriptedInput::PressKey(KeyCode::Escape);  // closes the list, keeps the focus
    Frames(2);
    EXPECT_FALSE(dd->isExpanded());
    // With the list closed the arrows change the value itself: 0 to 1, 1 to 2, held at 2 without
    // an event, then back to 1.
    for (KeyCode key : {KeyCode::DownArrow, KeyCode::DownArrow, KeyCode::DownArrow, KeyCode::UpArrow}) {
        ScriptedInput::PressKey(key);
        Frames(2);
    }
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 1}));  // the third Down stays on the last option
    ScriptedInput::PressKey(KeyCode::Return);
    Frames(2);
    EXPECT_TRUE(dd->isExpanded());
    Tap({1500, 900});  // the open list takes this press and closes
    EXPECT_FALSE(dd->isExpanded());
    Tap({1500, 900});  // a press elsewhere takes the focus away
    EXPECT_EQ(ui->focused(), nullptr);
}

TEST_F(Widgets, InputFieldCopiesAndPastesThroughTheClipboard) {
    GameObject* go = MakeBox(canvas, "Levels", 100, 100, 600, 60);
    auto* field = go->AddComponent<InputField>();
    field->SetText("{\"Levels\":[]}");
    Clipboard::SetText("");
    Tap({200, 130});
    ScriptedInput::PressKey(KeyCode::Copy);
    Frames(2);
    EXPECT_EQ(Clipboard::GetText(), "{\"Levels\":[]}");

    // Pasted line breaks become single spaces: the field holds one line.
    Clipboard::SetText("\n{\"Levels\":\r\n[]}");
    // The field still has the focus from the tap, so Paste needs no new one.
    field->SetText("");
    ScriptedInput::PressKey(KeyCode::Paste);
    Frames(2);
    // The leading break leaves nothing behind, and the carriage return and line feed count as one
    // break, so one space follows the colon.
    EXPECT_EQ(field->text, "{\"Levels\": []}");

    auto* secret = MakeBox(canvas, "Password", 100, 300, 600, 60)->AddComponent<InputField>();
    secret->contentType = ContentType::Password;
    secret->SetText("hunter22");
    Tap({200, 330});
    ScriptedInput::PressKey(KeyCode::Copy);
    Frames(2);
    EXPECT_NE(Clipboard::GetText(), "hunter22") << "a password is never copied";
    ScriptedInput::PressKey(KeyCode::Cut);
    Frames(2);
    EXPECT_EQ(secret->text, "hunter22") << "nor cut";

    Tap({200, 130});
    ScriptedInput::PressKey(KeyCode::Cut);
    Frames(2);
    EXPECT_EQ(Clipboard::GetText(), "{\"Levels\": []}");
    EXPECT_EQ(field->text, "");
}

TEST_F(Widgets, InputFieldSelectsWithShiftAndCtrlA) {
    GameObject* go = MakeBox(canvas, "Name", 100, 100, 600, 60);
    auto* field = go->AddComponent<InputField>();
    field->SetText("level one");
    Tap({200, 130});
    auto press = [&](KeyCode key) {
        ScriptedInput::PressKey(key);
        Frames(2);
    };
    // The caret starts at the end of the text, so three steps left select its last three
    // characters.
    press(KeyCode::SelectLeft);
    press(KeyCode::SelectLeft);
    press(KeyCode::SelectLeft);
    EXPECT_EQ(field->edit().SelectedText(field->text), "one");
    ScriptedInput::TypeText("two");
    Frames(2);
    EXPECT_EQ(field->text, "level two");
    press(KeyCode::SelectAll);
    press(KeyCode::Cut);
    EXPECT_EQ(Clipboard::GetText(), "level two");
    EXPECT_EQ(field->text, "");
}

TEST_F(Widgets, InputFieldShowsPasswordsMaskedAndFiltersByContentType) {
    auto* field = MakeBox(canvas, "Pwd", 0, 0, 300, 60)->AddComponent<InputField>();
    // The field is given typed, keeps text and displays shown. The password has six characters in
    // seven bytes and shows six asterisks, so masking counts characters. Its literal is split
    // because the hex escape would otherwise take in the c that follows. For the integer, the a
    // and the second minus are dropped.
    struct Case {
        ContentType type;
        std::string typed, text, shown;
    } cases[] = {
        {ContentType::Password,
         "s\xC3\xA9"
         "cret",
         "s\xC3\xA9"
         "cret",
         "******"},
        {ContentType::IntegerNumber, "-12a3-", "-123", "-123"},
        {ContentType::DecimalNumber, "1.5.2x", "1.52", "1.52"},
        {ContentType::Standard, "two\nlines", "two lines",
         "two lines"},  // a pasted line break becomes a space
        {ContentType::EmailAddress, "a b@c.com", "ab@c.com", "ab@c.com"},
    };
    for (const Case& c : cases) {
        field->contentType = c.type;
        field->SetTextWithoutNotify("");
        field->ActivateInputField();
        // This goes straight to the UI system, so no frames are needed; the field receives it
        // because ActivateInputField gave it the focus.
        ui->TypeText(c.typed);
        EXPECT_EQ(field->text, c.text) << c.typed;
        EXPECT_EQ(field->displayText(), c.shown) << c.typed;
        field->DeactivateInputField();
    }
    EXPECT_EQ(ui->focused(), nullptr);
}

TEST_F(Widgets, HidingAFocusedFieldEndsItsEditAndToggleFlipsOnClick) {
    GameObject* go = MakeBox(canvas, "Name", 100, 100, 400, 60);
    auto* field = go->AddComponent<InputField>();
    int ends = 0;
    field->onEndEdit.AddListener([&](const std::string&) { ++ends; });
    field->ActivateInputField();
    go->SetActive(false);
    // No deactivate call is made: hiding the object and running one frame is enough to end the
    // edit and drop the focus.
    Frames(1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(ui->focused(), nullptr);

    GameObject* sw = MakeBox(canvas, "Sound", 600, 100, 60, 60);
    sw->AddComponent<Image>();
    GameObject* check = MakeBox(sw, "Check", 10, 10, 40, 40);
    check->AddComponent<Image>();
    auto* toggle = sw->AddComponent<Toggle>();
    toggle->graphic = Ref<GameObject>(check);
    std::vector<bool> states;
    toggle->onValueChanged.AddListener([&](const bool& on) { states.push_back(on); });
    Frames(1);
    EXPECT_FALSE(check->activeSelf());
    Tap({630, 130});
    EXPECT_TRUE(toggle->isOn);
    EXPECT_TRUE(check->activeSelf());
    // The mark spans 610 to 650 across and 110 to 150 down, and it is active now that the toggle
    // is on.
    Tap({620, 120});         // on the check mark: bubbles to the toggle
    toggle->SetIsOn(false);  // already off: no event
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

TEST(ImageFill, RadialFillSweepsFromItsOriginAndCoversTheRect) {
    const DrawRect r{0, 0, 100, 100};
    EXPECT_TRUE(Image::RadialFillPolygon(r, 0, 0, true, false).empty());
    // Full: the whole rect (area 10000); half from the top clockwise: the right half.
    auto full = Image::RadialFillPolygon(r, 1, 2, true, false);
    auto half = Image::RadialFillPolygon(r, 0.5f, 2, true, false);
    // Shoelace formula: it sums the cross products of neighbouring corners, and the modulo joins
    // the last corner to the first. The absolute value makes the result the same for either
    // winding direction.
    auto area = [](const std::vector<Vector2>& p) {
        float a = 0;
        for (size_t i = 0; i < p.size(); ++i)
            a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
        return std::fabs(a) * 0.5f;
    };
    EXPECT_NEAR(area(full), 10000, 1);
    EXPECT_NEAR(area(half), 5000, 1);
    // The area alone would not tell which half was filled, so the corners must also stay right of
    // the centre line at x 50, and left of it for the opposite sweep.
    for (const Vector2& p : half) EXPECT_GE(p.x, 50 - 1e-3f);
    auto halfCcw = Image::RadialFillPolygon(r, 0.5f, 2, false, false);
    for (const Vector2& p : halfCcw) EXPECT_LE(p.x, 50 + 1e-3f);
}

// A star, not a disc: ten corners alternating between the outer and the inner radius, the first straight
// up at the top edge, all of them inside the rect.
TEST(ImageShape, StarHasFivePointsUpright) {
    const DrawRect r{10, 20, 100, 100};
    auto star = Image::StarPolygon(r);
    ASSERT_EQ(star.size(), 10u);
    EXPECT_NEAR(star[0].x, 60, 1e-3f);
    EXPECT_NEAR(star[0].y, 20, 1e-3f);
    for (size_t i = 0; i < star.size(); ++i) {
        // The centre of the rect is (10 + 50, 20 + 50) = (60, 70). Even corners lie 50 away from
        // it and odd ones 20.
        float radius = std::hypot(star[i].x - 60, star[i].y - 70);
        EXPECT_NEAR(radius, i % 2 == 0 ? 50 : 20, 1e-3f) << i;
        EXPECT_GE(star[i].x, 10 - 1e-3f);
        EXPECT_LE(star[i].x, 110 + 1e-3f);
        EXPECT_LE(star[i].y, 120 + 1e-3f);
    }
}

}  // namespace
