/*
 * Drives dialogs through their whole life on the UI root: opening, animations, the shared modal
 * layer, Escape and taps, click intervals, and a root emptied while dialogs are open.
 * RecordingDialog's overrides and the manager's notifications write to one journal, so a test can
 * compare the order of steps from both sources. SetUp clears the journal, and some tests clear it
 * again just before the part they check. Closing has two stages: the manager forgets the dialog at
 * once, while its window stays until the hide animation ends and a frame passes.
 */
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/fui/GButton.h"
#include "framework/FrameworkFixture.h"
#include "framework/scenes/SDialogX.h"

namespace {
using namespace engine;
using namespace engine::fui;

// "inner" takes its content from the Inner component, which gives tests a nested child to look up.
// Screen has neither a title nor an okBtn, so OnInit must not touch those two in Full mode.
const char* kPackage = R"({"components": {
  "Box": {"size": [400, 300], "children": [
    {"type": "graph", "name": "bg", "size": [400, 300], "fill": "#203040"},
    {"type": "text", "name": "title", "xy": [0, 10], "size": [400, 40], "text": "Box"},
    {"type": "button", "name": "okBtn", "xy": [100, 200], "size": [200, 60], "title": "OK"},
    {"type": "component", "name": "inner", "xy": [10, 60], "src": "Inner"}
  ]},
  "Inner": {"size": [100, 40], "children": [{"type": "text", "name": "label", "size": [100, 40], "text": "inner"}]},
  "Screen": {"size": [800, 600], "children": [{"type": "graph", "name": "bg", "size": [800, 600]}]}
}})";

// A dialog that records every step of its life in one shared log, the pattern every dialog follows:
// content in OnInit, buttons through AddButtonClick.
std::vector<std::string> journal;

// Overrides that replace a working step log first and then call SDialog's version, so the real
// step still happens. Two of them also log whether the window is on stage, which shows that the
// modal layer is placed before the window is added and that OnInit runs after. The OpenDialog
// arguments go by position: 0 is the title, 1 the fix mode.
class RecordingDialog : public SDialogX<RecordingDialog> {
  public:
    int okClicks = 0;
    // Read through closeOnModalTouch whenever that is asked, so a test can change it while the
    // dialog is open.
    bool modalCloses = true;
    FixMode mode = FixMode::Center;

    void InitData(std::vector<std::any> args) override {
        journal.push_back("InitData");
        SDialog::InitData(std::move(args));
    }
    void ShowModelLayer() override {
        journal.push_back(std::string("ShowModelLayer onRoot=") + (window()->onStage() ? "yes" : "no"));
        SDialog::ShowModelLayer();
    }
    void OnInit() override {
        journal.push_back(std::string("OnInit onRoot=") + (window()->onStage() ? "yes" : "no"));
        // Arg gives a pointer that is null when the argument was not passed, so a dialog opened
        // without arguments keeps Center and the package's own title.
        if (const auto* m = Arg<FixMode>(1)) mode = *m;
        SetContentWith("Dlg", mode == FixMode::Full ? "Screen" : "Box", mode);
        if (const auto* title = Arg<std::string>(0); title && mode == FixMode::Center)
            names().SetText("title", *title);
        if (mode == FixMode::Center) AddButtonClick("okBtn", [this] { ++okClicks; });
    }
    void DoShowAnimation() override {
        journal.push_back("DoShowAnimation");
        SDialog::DoShowAnimation();
    }
    void OnShowAnimationFinish() override { journal.push_back("OnShowAnimationFinish"); }
    void OnEnter() override { journal.push_back("OnEnter"); }
    void InitTouchListener() override {
        journal.push_back("InitTouchListener");
        SDialog::InitTouchListener();
    }
    void OnExit() override { journal.push_back("OnExit"); }
    void DoHideAnimation() override {
        journal.push_back("DoHideAnimation");
        SDialog::DoHideAnimation();
    }
    void OnClose() override { journal.push_back("OnClose"); }
    bool closeOnModalTouch() const override { return modalCloses; }
};

// Differs from RecordingDialog in its Escape answer and its modal alpha, so a test can tell whose
// rules the manager applies. It logs no steps itself; the journal knows it only through the
// notifications.
class OtherDialog : public SDialogX<OtherDialog> {
  protected:
    void OnInit() override { SetContentWith("Dlg", "Box", FixMode::Center); }
    bool closeOnEscape() const override { return false; }
    float modalLayerAlpha() const override { return 0.3f; }
};

class Dialogs : public frameworktest::World {
  protected:
    void SetUp() override {
        World::SetUp();
        journal.clear();
        Package("Dlg", kPackage);
        // The fixture's address is the owner key of both registrations, so the one Remove in
        // TearDown drops the pair and leaves nothing behind to log the next test's dialogs twice.
        SDialogManager::Instance().listener.OnDialogOpen(this, [](std::type_index t) {
            journal.push_back(std::string("open notification ") +
                              (t == typeid(RecordingDialog) ? "Recording" : "Other"));
        });
        SDialogManager::Instance().listener.OnDialogClose(this, [](std::type_index t) {
            journal.push_back(std::string("close notification ") +
                              (t == typeid(RecordingDialog) ? "Recording" : "Other"));
        });
    }
    void TearDown() override {
        SDialogManager::Instance().listener.Remove(this);
        World::TearDown();
    }
    static SDialogManager& manager() { return SDialogManager::Instance(); }
    // A higher index lies further in front, so "index of a + 1 equals index of b" means that a is
    // directly under b.
    static int IndexOnLayer(GObject* o) { return GRoot::inst()->normalLayer()->GetChildIndex(o); }
};

TEST_F(Dialogs, OpenRunsTheStepsInTheContractOrder) {
    RecordingDialog* d = RecordingDialog::OpenDialog(std::string("Hello"));
    ASSERT_NE(d, nullptr);
    // The open notification comes before OnInit, so a listener hears of a dialog that has no
    // content yet.
    EXPECT_EQ(journal, (std::vector<std::string>{"InitData", "ShowModelLayer onRoot=no",
                                                 "open notification Recording", "OnInit onRoot=yes",
                                                 "DoShowAnimation", "OnEnter", "InitTouchListener"}));
    EXPECT_TRUE(RecordingDialog::isShowing());
    EXPECT_FALSE(OtherDialog::isShowing());
    EXPECT_TRUE(manager().hasAnyDialog());
    EXPECT_EQ(d->names().text("title"), "Hello");
    EXPECT_EQ(d->contentPane()->name().empty(), false);
    // A dotted name steps into a nested component: "inner" is a child of Box and "label" a child
    // of Inner.
    ASSERT_NE(d->names()["inner.label"], nullptr);
    EXPECT_EQ(d->names()["inner.label"]->text(), "inner");

    Seconds(0.5);  // the show animation scales and fades in, then reports its end
    EXPECT_EQ(journal.back(), "OnShowAnimationFinish");
    EXPECT_FLOAT_EQ(d->window()->scaleX(), 1);
    EXPECT_FLOAT_EQ(d->window()->alpha(), 1);
}

TEST_F(Dialogs, ShowAndHideAnimateScaleAndFade) {
    RecordingDialog* d = RecordingDialog::OpenDialog();
    Frame(3);
    EXPECT_GT(d->window()->alpha(), 0);
    EXPECT_LT(d->window()->alpha(), 1);
    Seconds(0.5);
    // Held weakly, so the test itself does not keep the window alive and can see when it is freed.
    std::weak_ptr<GObject> window = d->window()->shared_from_this();
    journal.clear();
    d->Close();
    EXPECT_FALSE(RecordingDialog::isShowing());  // at once: listeners and HasDialog see it gone
    EXPECT_EQ(journal,
              (std::vector<std::string>{"OnExit", "close notification Recording", "DoHideAnimation"}));
    Frame(4);
    ASSERT_FALSE(window.expired());
    EXPECT_LT(window.lock()->alpha(), 1);
    EXPECT_LT(window.lock()->scaleX(), 1);
    EXPECT_TRUE(window.lock()->onStage());
    Seconds(0.3);
    EXPECT_EQ(journal.back(), "OnClose");
    Frame();  // freed at the next safe point
    EXPECT_TRUE(window.expired());
    d = nullptr;
    EXPECT_FALSE(manager().hasAnyDialog());
    // The layer object outlives the last dialog and is only taken off its parent, which is why it
    // can still be dereferenced here.
    EXPECT_EQ(manager().modalLayer()->parent(), nullptr);  // no dialog left: no modal layer
}

TEST_F(Dialogs, OneModalLayerSitsUnderTheTopDialog) {
    RecordingDialog* first = RecordingDialog::OpenDialog();
    GGraph* modal = manager().modalLayer();
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(IndexOnLayer(modal) + 1, IndexOnLayer(first->window()));
    EXPECT_FLOAT_EQ(modal->alpha(), 0.6f);

    OtherDialog* second = OtherDialog::OpenDialog();
    EXPECT_EQ(manager().modalLayer(), modal);  // still one layer, moved
    // The order from back to front goes from modal, first to first, modal, second, so the layer
    // now covers the first dialog too.
    EXPECT_EQ(IndexOnLayer(first->window()) + 1, IndexOnLayer(modal));
    EXPECT_EQ(IndexOnLayer(modal) + 1, IndexOnLayer(second->window()));
    // The alpha follows the top dialog: 0.3 is OtherDialog's own value, and 0.6 returns once
    // RecordingDialog is on top again.
    EXPECT_FLOAT_EQ(modal->alpha(), 0.3f);
    EXPECT_EQ(manager().top(), second);

    second->Close();
    EXPECT_EQ(IndexOnLayer(modal) + 1, IndexOnLayer(first->window()));
    EXPECT_FLOAT_EQ(modal->alpha(), 0.6f);
}

TEST_F(Dialogs, ModalTapAndEscapeCloseTheTopDialogWhereAllowed) {
    RecordingDialog* bottom = RecordingDialog::OpenDialog();
    OtherDialog* top = OtherDialog::OpenDialog();
    Seconds(0.5);

    ScriptedInput::PressKey(KeyCode::Escape);  // the top dialog refuses Escape
    Frame(2);
    EXPECT_TRUE(OtherDialog::isShowing());

    Click({5, 5});  // the corner of the screen is the modal layer
    EXPECT_FALSE(OtherDialog::isShowing());
    EXPECT_TRUE(RecordingDialog::isShowing());
    Seconds(0.5);

    // Taps and Escape are allowed separately: this dialog now ignores the tap but still closes on
    // Escape, the reverse of OtherDialog above.
    bottom->modalCloses = false;
    Click({5, 5});
    EXPECT_TRUE(RecordingDialog::isShowing());
    ScriptedInput::PressKey(KeyCode::Escape);
    Frame(2);
    EXPECT_FALSE(RecordingDialog::isShowing());
    (void)top;
}

TEST_F(Dialogs, EscapeWithTwoClosableDialogsClosesOnlyTheTopOne) {
    RecordingDialog* bottom = RecordingDialog::OpenDialog();
    RecordingDialog* top = RecordingDialog::OpenDialog();
    Seconds(0.5);
    ASSERT_EQ(manager().dialogCount(), 2);
    ScriptedInput::PressKey(KeyCode::Escape);
    // The second frame matters: if the same press were handled again there, the bottom dialog
    // would close as well and the count would be 0.
    Frame(2);
    EXPECT_EQ(manager().dialogCount(), 1) << "one press closes one dialog";
    EXPECT_EQ(manager().top(), bottom);
    EXPECT_TRUE(top->isClosing());
    EXPECT_FALSE(bottom->isClosing());
    // The top one is still fading out over the same place: a tap there reaches the one below.
    Click(top->names()["okBtn"]->LocalToGlobal({10, 10}));
    // Both boxes are centred, so the tapped point lies on both buttons. The closing dialog is
    // still drawn but no longer takes touches.
    EXPECT_EQ(top->okClicks, 0);
    EXPECT_EQ(bottom->okClicks, 1);
}

TEST_F(Dialogs, AButtonsIntervalHoldsWhenItsDialogClosesAndOpensAgain) {
    RecordingDialog* first = RecordingDialog::OpenDialog();
    Seconds(0.5);
    first->names()["okBtn"]->asButton()->FireClick();
    EXPECT_EQ(first->okClicks, 1);
    first->Close();
    RecordingDialog* again = RecordingDialog::OpenDialog();
    again->names()["okBtn"]->asButton()->FireClick();  // the second click of a double click
    // This is a new dialog whose own count starts at 0, so the refusal shows that the time of the
    // last click is kept outside the dialog instance.
    EXPECT_EQ(again->okClicks, 0);
    Seconds(0.5);
    again->names()["okBtn"]->asButton()->FireClick();
    EXPECT_EQ(again->okClicks, 1);
}

TEST_F(Dialogs, ButtonClicksCloserThanTheIntervalCountOnce) {
    RecordingDialog* d = RecordingDialog::OpenDialog();
    Seconds(0.5);
    GButton* ok = d->names()["okBtn"]->asButton();
    ASSERT_NE(ok, nullptr);
    ok->FireClick();
    ok->FireClick();  // same instant
    EXPECT_EQ(d->okClicks, 1);
    Seconds(0.2);
    ok->FireClick();  // 0.2 s later: still inside 0.3 s
    EXPECT_EQ(d->okClicks, 1);
    // The clicks come at 0, 0, 0.2 and 0.4 s, and the first and last count. The refused click at
    // 0.2 s must not restart the interval, or the one at 0.4 s would be only 0.2 s after it and be
    // refused too.
    Seconds(0.2);
    ok->FireClick();
    EXPECT_EQ(d->okClicks, 2);
    // A real click through the root reaches the same handler.
    Seconds(0.5);
    Click(ok->LocalToGlobal({10, 10}));
    EXPECT_EQ(d->okClicks, 3);
}

TEST_F(Dialogs, ContentIsCentredOrFullAndMissingPartsAreReported) {
    RecordingDialog* centred = RecordingDialog::OpenDialog();
    GRoot* root = GRoot::inst();
    DrawRect r = centred->window()->GlobalRect();
    // The show animation scales the window, so its rectangle has the full 400 width only after the
    // animation has ended.
    Seconds(0.5);
    r = centred->window()->GlobalRect();
    EXPECT_NEAR(r.x + r.w / 2, root->width() / 2, 0.5);
    EXPECT_NEAR(r.y + r.h / 2, root->height() / 2, 0.5);
    EXPECT_FLOAT_EQ(r.w, 400);

    RecordingDialog* full = RecordingDialog::OpenDialog(std::string("x"), FixMode::Full);
    EXPECT_FLOAT_EQ(full->contentPane()->width(), root->width());
    EXPECT_FLOAT_EQ(full->contentPane()->height(), root->height());

    LogCapture log;
    // Missing packages, items and buttons give false instead of throwing, so a dialog can carry on
    // after a failed step.
    EXPECT_FALSE(full->SetContentWith("NoSuchPackage", "X", FixMode::Center));
    EXPECT_FALSE(full->SetContentWith("Dlg", "NoSuchItem", FixMode::Center));
    EXPECT_FALSE(full->AddButtonClick("missingBtn", [] {}));
    EXPECT_TRUE(log.Contains("missingBtn"));
    EXPECT_EQ(full->names().text("nothing"), "");
    EXPECT_TRUE(log.Contains("no child 'nothing'"));
    full->Close();  // a dialog whose content went wrong still closes
    EXPECT_EQ(manager().top(), centred);
}

TEST_F(Dialogs, EmptyingTheRootDropsOpenDialogsAndTellsListeners) {
    RecordingDialog::OpenDialog();
    OtherDialog::OpenDialog();
    journal.clear();
    // Nothing here calls Close, yet each dialog must still send exactly one close notification.
    GRoot::Reset();
    EXPECT_FALSE(manager().hasAnyDialog());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "close notification Recording"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "close notification Other"), 1);
    Frame(2);
    RecordingDialog* again = RecordingDialog::OpenDialog();  // a fresh root works as before
    EXPECT_TRUE(again->window()->onStage());
    EXPECT_TRUE(manager().modalLayer()->onStage());
}

TEST_F(Dialogs, CloseAllClosesTopFirstAndCloseTwiceIsOnce) {
    RecordingDialog* a = RecordingDialog::OpenDialog();
    OtherDialog::OpenDialog();
    journal.clear();
    manager().CloseAll();
    // Gives the position of a line in the journal, or the journal's size if it is not there, so a
    // missing "Other" line fails the comparison below.
    auto at = [](const char* line) {
        return std::find(journal.begin(), journal.end(), line) - journal.begin();
    };
    EXPECT_LT(at("close notification Other"), at("close notification Recording"));
    // CloseAll has already closed this dialog, so a second Close must do nothing. Only
    // RecordingDialog logs OnExit, so the count of 1 belongs to it alone.
    a->Close();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "OnExit"), 1);
    EXPECT_FALSE(manager().hasAnyDialog());
}

}  // namespace

namespace {
TEST_F(Dialogs, EmptyingTheRootMidAnimationFreesTheDialogSafely) {
    std::weak_ptr<SDialog> weak = RecordingDialog::OpenDialog()->weak_from_this();
    Frame(3);  // the show animation is running
    GRoot::Reset();
    Frame();  // freed at the next safe point
    EXPECT_TRUE(weak.expired());
    // Cleared after the reset so that its close notification does not count. A leftover tween
    // reaching its end would show up as OnShowAnimationFinish.
    journal.clear();
    Seconds(0.5);  // the animation's end finds no dialog to tell
    EXPECT_TRUE(journal.empty());
}
}  // namespace
