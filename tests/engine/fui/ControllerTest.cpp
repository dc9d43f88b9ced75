/*
 * Builds small components from JSON and checks that a controller's selected page decides what its
 * children show. Choosing a page runs through the gears, which set visibility, text, colour,
 * position and alpha on the children. The same controller raises onChanged when the page really
 * changes, and refuses unknown pages with a log line. The page named by the content takes effect
 * during the build, before any call from a test.
 */
#include "FuiFixture.h"
#include "engine/core/Log.h"
#include "engine/fui/Controller.h"
#include "engine/fui/GTextField.h"

using namespace engine;
using namespace engine::fui;

namespace {

// The label's gears give values for "no" only and the spinner's alpha is given for "busy" only, so
// the other pages have to fall back to the built values. A visible gear lists the pages that show
// the child and hides it on the rest.
const char* kField = R"({"components": {"Field": {
  "size": [400, 80],
  "controllers": [{"name": "state", "pages": ["ok", "no", "busy"]}],
  "children": [
    {"type": "text", "name": "error", "text": "", "gears": [{"controller": "state", "visible": ["no"]}]},
    {"type": "text", "name": "label", "text": "E-mail", "color": "#4C4F53", "xy": [5, 5],
     "gears": [{"controller": "state", "text": {"no": "Invalid"}, "color": {"no": "#FF1C30"}, "xy": {"no": [9, 5]}}]},
    {"type": "graph", "name": "spinner", "gears": [{"controller": "state", "visible": ["busy"], "alpha": {"busy": 0.5}}]}
  ]}}})";

class Controllers : public fuitest::Fui {};

TEST_F(Controllers, PagesDriveTheChildrenGears) {
    Package("Form", kField);
    auto field = Make("Form", "Field");
    Controller* state = field->GetController("state");
    ASSERT_NE(state, nullptr);
    GObject* error = field->GetChild("error");
    GObject* label = field->GetChild("label");
    GObject* spinner = field->GetChild("spinner");

    struct Expect {
        const char* page;
        bool errorVisible, spinnerVisible;
        const char* labelText;
        Color labelColor;
        Vector2 labelXY;
        float spinnerAlpha;
    };
    // These repeat the hex strings in kField, so a colour changed there has to be changed here
    // too.
    const Color normal = *Color::FromHex("#4C4F53"), red = *Color::FromHex("#FF1C30");
    // Pages without a value of their own show the value the child had when it was built.
    for (const Expect& e : {Expect{"ok", false, false, "E-mail", normal, {5, 5}, 1},
                            Expect{"no", true, false, "Invalid", red, {9, 5}, 1},
                            Expect{"busy", false, true, "E-mail", normal, {5, 5}, 0.5f},
                            Expect{"ok", false, false, "E-mail", normal, {5, 5}, 1}}) {
        // The order of the cases matters. The first "ok" checks the state as built, and the last
        // one, coming after "busy", checks that alpha goes back from 0.5 to 1 instead of keeping
        // the previous page's value.
        state->SetSelectedPage(e.page);
        EXPECT_EQ(state->selectedPage(), e.page);
        EXPECT_EQ(error->visible(), e.errorVisible) << e.page;
        EXPECT_EQ(spinner->visible(), e.spinnerVisible) << e.page;
        EXPECT_EQ(label->text(), e.labelText) << e.page;
        EXPECT_EQ(label->color(), e.labelColor) << e.page;
        EXPECT_EQ(label->xy(), e.labelXY) << e.page;
        EXPECT_FLOAT_EQ(spinner->alpha(), e.spinnerAlpha) << e.page;
    }
}

TEST_F(Controllers, OnChangedFiresOnRealChangesOnlyAndBadPagesAreRefused) {
    Package("Form", kField);
    auto field = Make("Form", "Field");
    Controller* state = field->GetController("state");
    int changes = 0;
    state->onChanged.Add([&] { ++changes; });
    EXPECT_EQ(state->selectedIndex(), 0) << "a controller starts on its first page";
    // "ok" is already the selected page, so choosing it again must not raise the event.
    state->SetSelectedPage("ok");
    EXPECT_EQ(changes, 0);
    state->SetSelectedIndex(1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(state->previousPage(), "ok");

    LogCapture log;
    // There are three pages, with indices 0 to 2, so both the name and the index 7 are refused.
    // The selection stays on "no" and the change count stays at 1.
    state->SetSelectedPage("maybe");
    state->SetSelectedIndex(7);
    EXPECT_EQ(state->selectedPage(), "no");
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(log.Contains("has no page 'maybe'"));
    EXPECT_TRUE(log.Contains("has no page 7"));
}

TEST_F(Controllers, InitialPageFromContentIsAppliedToGears) {
    Package("Form", R"({"components": {"Tabs": {
      "controllers": [{"name": "tab", "pages": ["a", "b"], "selected": 1}],
      "children": [{"type": "graph", "name": "pageA", "gears": [{"controller": "tab", "visible": ["a"]}]},
                   {"type": "graph", "name": "pageB", "gears": [{"controller": "tab", "visible": ["b"]}]}]}}})");
    auto tabs = Make("Form", "Tabs");
    // No page is selected by the test: "selected": 1 picks "b", and the build itself must have run
    // the gears for it.
    EXPECT_FALSE(tabs->GetChild("pageA")->visible());
    EXPECT_TRUE(tabs->GetChild("pageB")->visible());
}

}  // namespace
