#include <gtest/gtest.h>

#include <functional>

#include "UiInputFixture.h"
#include "UiTestObjects.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::MakeBox;
using uitest::MakeCanvas;

namespace {

class Routing : public uitest::UiInput {
  protected:
    void SetUp() override {
        UiInput::SetUp();
        GameObject* canvas = MakeCanvas(0);
        buttonObject = MakeBox(canvas, "Play", 100, 100, 200, 100);
        buttonObject->AddComponent<Image>();
        button = buttonObject->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        GameObject* label = MakeBox(buttonObject, "Label", 0, 0, 200, 100);
        label->AddComponent<Text>()->raycastTarget = true;
        // A panel on a higher canvas covers the right half of the button.
        GameObject* top = MakeCanvas(10, "Top");
        cover = MakeBox(top, "Cover", 200, 50, 300, 200);
        cover->AddComponent<Image>();
    }
    int clicks = 0;
    GameObject* buttonObject = nullptr;
    Button* button = nullptr;
    GameObject* cover = nullptr;
};

TEST_F(Routing, PressesGoToTheTopMostUiElementAndOnlyMissesReachTheWorld) {
    struct Case {
        const char* name;
        std::function<void()> setup;
        Vector2 at;
        int clicks, worldTaps;
    } cases[] = {
        {"on the button's label: bubbles to the button", [] {}, {150, 150}, 1, 0},
        {"on the covering panel above the button", [] {}, {250, 150}, 0, 0},
        {"beside everything: the world's", [] {}, {1000, 800}, 0, 1},
        {"cover hidden: the button's right half", [this] { cover->SetActive(false); }, {250, 150}, 1, 0},
        {"button hidden: the world's", [this] { buttonObject->SetActive(false); }, {150, 150}, 0, 1},
        {"button disabled: blocks but does not click",
         [this] { button->interactable = false; },
         {150, 150},
         0,
         0},
        {"button switched off: its image still blocks",
         [this] { button->SetEnabled(false); },
         {150, 150},
         0,
         0},
    };
    for (const Case& c : cases) {
        cover->SetActive(true);
        buttonObject->SetActive(true);
        button->SetEnabled(true);
        button->interactable = true;
        clicks = 0;
        worldTaps->began = 0;
        c.setup();
        Tap(c.at);
        EXPECT_EQ(clicks, c.clicks) << c.name;
        EXPECT_EQ(worldTaps->began, c.worldTaps) << c.name;
    }
}

TEST_F(Routing, ReleasingAwayFromTheButtonOrDraggingIsNoClick) {
    Drag({150, 150}, {150, 400}, 3);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(worldTaps->began, 0);  // the press was the UI's even when it ended over nothing
    EXPECT_FALSE(button->pressed());
    // A small wobble under the drag threshold is still a click.
    Drag({150, 150}, {155, 153}, 2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Routing, PressedLookLastsWhileHeld) {
    Input::QueuePointerDown(ToScreen({150, 150}));
    Frames(1);
    EXPECT_TRUE(button->pressed());
    EXPECT_EQ(buttonObject->GetComponent<Image>()->tint, button->pressedColor);
    Input::QueuePointerUp(ToScreen({150, 150}));
    Frames(1);
    EXPECT_FALSE(button->pressed());
    EXPECT_EQ(buttonObject->GetComponent<Image>()->tint, button->normalColor);
    button->interactable = false;
    Frames(1);
    EXPECT_EQ(buttonObject->GetComponent<Image>()->tint, button->disabledColor);
}

// A pointer tree of another UI system: one square target at a fixed place.
class SquareSource : public UIPointerSource, public UIPointerTarget {
  public:
    int layer = 5;
    int clicks = 0;
    DrawRect area{120, 120, 40, 40};
    int PointerLayer() const override { return layer; }
    UIPointerTarget* PickTarget(Vector2 p) override { return HitTest(p) ? this : nullptr; }
    bool HitTest(Vector2 p) const override { return area.Contains(p); }
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};

TEST_F(Routing, RegisteredSourcesStackAmongCanvasesByTheirLayer) {
    SquareSource source;
    ui->AddSource(&source);
    Tap({140, 140});  // source layer 5 is above the button's canvas (0)
    EXPECT_EQ(source.clicks, 1);
    EXPECT_EQ(clicks, 0);
    source.layer = -1;
    Tap({140, 140});
    EXPECT_EQ(source.clicks, 1);
    EXPECT_EQ(clicks, 1);
    source.layer = 20;
    source.area = {240, 140, 20, 20};  // under the cover (canvas 10), above it by layer
    Tap({250, 150});
    EXPECT_EQ(source.clicks, 2);
    ui->RemoveSource(&source);
    Tap({250, 150});
    EXPECT_EQ(source.clicks, 2);
}

TEST_F(Routing, LaterSiblingsAreOnTopAndDestroyedTargetsAreForgotten) {
    GameObject* canvas = GameObject::Find("Canvas");
    GameObject* second = MakeBox(canvas, "Second", 100, 100, 100, 100);
    second->AddComponent<Image>();
    int secondClicks = 0;
    second->AddComponent<Button>()->onClick.AddListener([&] { ++secondClicks; });
    Tap({150, 150});
    EXPECT_EQ(secondClicks, 1);
    EXPECT_EQ(clicks, 0);
    // Destroyed while held: the release goes nowhere and nothing crashes.
    Input::QueuePointerDown(ToScreen({150, 150}));
    Frames(1);
    Object::Destroy(second);
    Frames(1);
    Input::QueuePointerUp(ToScreen({150, 150}));
    Frames(2);
    EXPECT_EQ(secondClicks, 1);
    EXPECT_EQ(clicks, 0);
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
}

// Canvases of one sorting order stack as the hierarchy is walked: a later root above an earlier one, a
// canvas nested in a root above that root and below later roots. A hidden or dying canvas takes nothing.
TEST_F(Routing, CanvasesOfOneOrderStackInTheirHierarchyOrder) {
    GameObject::Find("Top")->SetActive(false);  // the cover's canvas is of another order
    auto addButton = [](GameObject* canvas, const std::string& name, int& count) {
        GameObject* box = MakeBox(canvas, name, 100, 100, 200, 100);
        box->AddComponent<Image>();
        box->AddComponent<Button>()->onClick.AddListener([&count] { ++count; });
    };
    int nestedClicks = 0, laterClicks = 0;
    GameObject* nested = MakeCanvas(0, "Nested");
    nested->transform()->SetParent(GameObject::Find("Canvas")->transform(), false);
    addButton(nested, "NestedButton", nestedClicks);
    GameObject* later = MakeCanvas(0, "Later");
    addButton(later, "LaterButton", laterClicks);

    Tap({150, 150});
    EXPECT_EQ(laterClicks, 1) << "the later root is on top";
    later->SetActive(false);
    Tap({150, 150});
    EXPECT_EQ(nestedClicks, 1) << "the nested canvas is above the root it sits in";
    EXPECT_EQ(clicks, 0);
    Object::Destroy(nested);
    Tap({150, 150});
    EXPECT_EQ(clicks, 1) << "with both gone the root's own button takes the press";
    EXPECT_EQ(nestedClicks, 1);
    EXPECT_EQ(laterClicks, 1);
}

}  // namespace
