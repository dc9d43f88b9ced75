/*
 * Pointer events, typed text and keys go straight into the UI system, and the tests check which
 * widget reacts, what the calls return and what is drawn. The fixture builds one dialog from a
 * small JSON package and hangs it on the root, so test points are derived from the dialog's
 * children. A render module on a null backend lets a test read the draw commands as data. The root
 * is reached through GRoot::inst(), so a scale, flag or popup set there affects the events that
 * follow.
 */
#include "FuiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/fui/Controller.h"
#include "engine/fui/GButton.h"
#include "engine/fui/GList.h"
#include "engine/fui/GTextInput.h"
#include "engine/fui/UIContentScaler.h"
#include "engine/fui/UIPanel.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UISystem.h"

using namespace engine;
using namespace engine::fui;

namespace {

// The expected numbers below rest on these sizes: rows are 50 high in a list 200 high, so four
// fit, and the input takes at most 8 characters. The loader names an item this package does not
// define, which is what makes it fail.
const char* kDemo = R"({"components": {
  "Row": {"size": [300, 50], "children": [{"type": "text", "name": "title", "size": [300, 50]}]},
  "Dialog": {
    "size": [600, 400],
    "children": [
      {"type": "graph", "name": "bg", "size": [600, 400]},
      {"type": "button", "name": "okBtn", "xy": [20, 20], "size": [200, 60], "title": "OK"},
      {"type": "button", "name": "toggle", "xy": [20, 100], "size": [200, 60], "mode": "check"},
      {"type": "input", "name": "email", "xy": [20, 180], "size": [300, 50], "maxLength": 8},
      {"type": "list", "name": "rows", "xy": [300, 20], "size": [300, 200], "defaultItem": "ui://Demo/Row"},
      {"type": "text", "name": "caption", "xy": [20, 300], "size": [300, 40], "text": "Coins"},
      {"type": "loader", "name": "broken", "xy": [400, 300], "size": [40, 40], "url": "ui://Demo/Missing"}
    ]}}})";

class RootInput : public fuitest::Fui {
  protected:
    // The order matters: the UI system must exist before the frame that attaches the root, and the
    // package must be registered before Make can build its Dialog.
    void SetUp() override {
        Fui::SetUp();
        ui = world.AddModule<UISystem>();
        auto backend = std::make_unique<NullBackend>();
        render = world.AddModule<RenderModule>(std::move(backend));
        world.RunFrame(1.0 / 60);  // the module attaches the root
        Package("Demo", kDemo);
        {
            LogCapture quiet;  // the broken loader reports itself; other tests check that line
            dialog = Make("Demo", "Dialog");
        }
        GRoot::inst()->AddChild(dialog);
    }
    // Down and up share one point, so the pair is a click and not a drag. No frame runs here;
    // handlers have already run when this returns.
    void Click(Vector2 p) {
        ui->PointerDown(0, p);
        ui->PointerUp(0, p);
    }
    // Converts a point inside the named child to global coordinates at the moment of the call. The
    // child must exist, because the result of GetChild is used unchecked.
    Vector2 On(const char* child, Vector2 inside = {5, 5}) {
        return dialog->GetChild(child)->LocalToGlobal(inside);
    }

    UISystem* ui = nullptr;
    RenderModule* render = nullptr;
    std::shared_ptr<GComponent> dialog;
};

TEST_F(RootInput, ClicksReachButtonsOnTheRoot) {
    GButton* ok = dialog->GetChild("okBtn")->asButton();
    GButton* toggle = dialog->GetChild("toggle")->asButton();
    int clicks = 0, changes = 0;
    ok->onClick.Add([&] { ++clicks; });
    toggle->onChanged.Add([&] { ++changes; });
    Click(On("okBtn"));
    Click(On("okBtn"));
    Click(On("toggle"));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(ok->clickCount(), 2);
    EXPECT_TRUE(toggle->selected());
    EXPECT_EQ(changes, 1);
    // PointerDown returns whether the UI took the press. (590, 390) lies on the 600 by 400
    // background and on no other child.
    EXPECT_TRUE(ui->PointerDown(0, On("bg", {590, 390})))
        << "the opaque dialog takes presses on its empty parts";
    ui->PointerUp(0, On("bg", {590, 390}));
    EXPECT_FALSE(ui->PointerDown(0, {1900, 1070})) << "outside every window the press is the world's";
    ui->PointerUp(0, {1900, 1070});
}

TEST_F(RootInput, UntouchableRootBlocksWithoutReacting) {
    int clicks = 0;
    dialog->GetChild("okBtn")->onClick.Add([&] { ++clicks; });
    // An untouchable root still reports the press as taken, so it does not fall through to the
    // world, but no button handler runs.
    GRoot::inst()->SetTouchable(false);
    EXPECT_TRUE(ui->PointerDown(0, On("okBtn")));
    ui->PointerUp(0, On("okBtn"));
    EXPECT_EQ(clicks, 0);
    GRoot::inst()->SetTouchable(true);
    Click(On("okBtn"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(RootInput, TopLayerAndSortingOrderDecideWhatIsOnTop) {
    auto cover = std::make_shared<GButton>();
    cover->SetSize(100, 100);
    // On gives the button's local (5, 5), so a cover placed 10 units up and left of that point
    // receives the click at its own (10, 10). Without the popup layer the same point would hit
    // okBtn.
    cover->SetXY(On("okBtn").x - 10, On("okBtn").y - 10);
    int okClicks = 0;
    dialog->GetChild("okBtn")->onClick.Add([&] { ++okClicks; });
    GRoot::inst()->ShowPopup(cover);
    Click(On("okBtn"));
    EXPECT_EQ(cover->clickCount(), 1);
    EXPECT_EQ(okClicks, 0);
    GRoot::inst()->HidePopup(cover.get());

    // Inside one parent a higher sorting order wins over a later child.
    auto low = std::make_shared<GButton>(), high = std::make_shared<GButton>();
    // high is added first, so by child order low would cover it. Sorting order 5 has to reverse
    // that for the click at (1510, 910).
    for (auto& b : {high, low}) {
        b->SetSize(50, 50);
        b->SetXY(1500, 900);
        GRoot::inst()->AddChild(b);
    }
    high->SetSortingOrder(5);
    Click({1510, 910});
    EXPECT_EQ(high->clickCount(), 1);
    EXPECT_EQ(low->clickCount(), 0);
}

TEST_F(RootInput, ContentScalerFitsTheDesignResolution) {
    auto button = std::make_shared<GButton>();
    button->SetSize(100, 100);
    auto corner = std::make_shared<GButton>();
    corner->SetSize(150, 50);
    corner->SetXY(2, GRoot::inst()->height() - 55);
    corner->AddRelation(RelationType::Left_Left);
    corner->AddRelation(RelationType::Bottom_Bottom);
    GRoot::inst()->ShowPopup(button);
    GRoot::inst()->ShowPopup(corner);

    // The expected values correspond to a 1920 by 1080 screen: the factor is the smaller ratio,
    // 1080 / 1920 = 0.5625, and the root measures the screen divided by it, 1920 / 0.5625 =
    // 3413.33 wide and 1080 / 0.5625 = 1920 high.
    GRoot::inst()->SetContentScaleFactor(1080, 1920);
    EXPECT_FLOAT_EQ(GRoot::inst()->contentScaleFactor(), 0.5625f);
    EXPECT_NEAR(GRoot::inst()->height(), 1920, 0.01);
    EXPECT_NEAR(GRoot::inst()->width(), 3413.33, 0.01);
    EXPECT_NEAR(corner->y(), 1920 - 55, 0.01) << "tied to the bottom edge";
    EXPECT_FLOAT_EQ(corner->x(), 2);
    // Clicks are in screen points: 50 / 0.5625 = 88.9 is inside the 100 wide button, 80 / 0.5625 =
    // 142.2 is past it.
    Click({50, 50});
    Click({80, 80});
    EXPECT_EQ(button->clickCount(), 1) << "100 root units are 56.25 design units";

    auto scalerObject = GameObject::Create("Scaler");
    auto* scaler = scalerObject->AddComponent<UIContentScaler>();
    EXPECT_EQ(UIContentScaler::Find(), scaler);
    EXPECT_FLOAT_EQ(GRoot::inst()->contentScaleFactor(), 1) << "a scene's scaler applies its 1920x1080";
}

TEST_F(RootInput, ListItemsFromThePoolRenderClickAndScroll) {
    GList* rows = dialog->GetChild("rows")->asList();
    // The renderer must be set before SetNumItems, since the texts are checked right after that
    // call with no frame in between.
    rows->itemRenderer = [](int i, GObject* item) { item->SetText("row " + std::to_string(i)); };
    rows->SetNumItems(20);
    ASSERT_EQ(rows->numItems(), 20);
    EXPECT_EQ(rows->GetChildAt(7)->text(), "row 7");
    EXPECT_FLOAT_EQ(rows->GetChildAt(7)->y(), 350);
    EXPECT_FLOAT_EQ(rows->maxScrollPos(), 20 * 50 - 200);

    GObject* clicked = nullptr;
    rows->onClickItem.Add([&](EventContext& e) { clicked = std::any_cast<GObject*>(e.data); });
    // In the unscrolled list y 60 falls in the row from 50 to 100, index 1.
    Click(rows->LocalToGlobal({10, 60}));
    EXPECT_EQ(clicked, rows->GetChildAt(1));

    Vector2 from = rows->LocalToGlobal({100, 150});
    ui->PointerDown(0, from);
    // Five steps of 20 move the pointer 100 up and the list follows one to one. Local y 10 then
    // shows content at 110, which is why the next click finds index 2.
    for (int i = 1; i <= 5; ++i) ui->PointerMove(0, from + Vector2{0, -20.0f * i});
    ui->PointerUp(0, from + Vector2{0, -100});
    EXPECT_NEAR(rows->scrollPos(), 100, 0.5) << "dragging up scrolls down the list";
    EXPECT_EQ(clicked, rows->GetChildAt(1)) << "a drag is no click";
    Click(rows->LocalToGlobal({10, 10}));
    EXPECT_EQ(clicked, rows->GetChildAt(2)) << "the item under the pointer after scrolling";

    GObject* first = rows->GetChildAt(0);
    rows->RemoveChildrenToPool();
    EXPECT_EQ(rows->poolSize(), 20);
    EXPECT_EQ(rows->AddItemFromPool(), first) << "pooled items are reused";
    EXPECT_EQ(rows->poolSize(), 19);
}

TEST_F(RootInput, TextInputTakesFocusTypingAndCommit) {
    GTextInput* email = dialog->GetChild("email")->asTextInput();
    int changed = 0, submits = 0, focusOuts = 0;
    email->onChanged.Add([&] { ++changed; });
    email->onSubmit.Add([&] { ++submits; });
    email->onFocusOut.Add([&] { ++focusOuts; });
    email->promptText = "e-mail";
    EXPECT_EQ(email->displayedInputText(), "e-mail");

    Click(On("email"));
    EXPECT_TRUE(email->focused());
    // The 11 characters arrive in one call and are cut to 8, which counts as one change. Backspace
    // is the second.
    ui->TypeText("hello world");
    EXPECT_EQ(email->text(), "hello wo") << "maxLength 8";
    ui->PressKey(UIKey::Backspace);
    EXPECT_EQ(email->text(), "hello w");
    EXPECT_EQ(changed, 2);
    email->displayAsPassword = true;
    EXPECT_EQ(email->displayedInputText(), "*******");
    ui->PressKey(UIKey::Enter);
    EXPECT_EQ(submits, 1);

    Click(On("okBtn"));
    EXPECT_FALSE(email->focused());
    EXPECT_EQ(focusOuts, 1);
    ui->TypeText("zz");
    EXPECT_EQ(email->text(), "hello w") << "no typing without focus";
    email->SetText("a-much-longer-text");
    EXPECT_EQ(email->text(), "a-much-l");
    EXPECT_EQ(changed, 2) << "SetText is no user change";
}

TEST_F(RootInput, RootDrawsAboveTheWidgetsWithPlaceholders) {
    const DrawList& frame = render->BuildFrame();
    bool caption = false, magenta = false;
    for (const DrawCommand& c : frame.commands()) {
        if (c.op == DrawOp::Text && c.text == "Coins") {
            caption = true;
            EXPECT_EQ(c.space, DrawSpace::UI);
            EXPECT_EQ(c.key.layer, GRoot::kLayer);
        }
        if (c.op == DrawOp::Rect && c.color == Color::magenta()) magenta = true;
    }
    EXPECT_TRUE(caption);
    EXPECT_TRUE(magenta) << "the broken loader shows a magenta box";
    // The size is copied as a number because frame is a reference, and the next BuildFrame may
    // change the list behind it.
    size_t before = frame.size();
    dialog->SetVisible(false);
    EXPECT_LT(render->BuildFrame().size(), before);
}

TEST_F(RootInput, PanelComponentShowsWhileItsObjectIsActive) {
    GameObject* go = GameObject::Create("Panel");
    // The object is switched off first so that both names are set by the time activation builds
    // the view.
    go->SetActive(false);
    auto* panel = go->AddComponent<UIPanel>();
    panel->packageName = "Demo";
    panel->componentName = "Row";
    go->SetActive(true);
    ASSERT_NE(panel->ui(), nullptr);
    EXPECT_TRUE(panel->ui()->visible());
    EXPECT_EQ(panel->ui()->parent(), GRoot::inst()->normalLayer());
    go->SetActive(false);
    EXPECT_FALSE(panel->ui()->visible());
    // The weak pointer watches the view without keeping it alive. It expires only when the root
    // and the panel have both let go, which the test expects after one more frame.
    std::weak_ptr<GObject> shown = panel->ui()->weak_from_this();
    Object::Destroy(go);
    world.RunFrame(1.0 / 60);
    EXPECT_TRUE(shown.expired());
}

}  // namespace
