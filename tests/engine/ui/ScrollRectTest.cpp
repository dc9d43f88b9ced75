#include <gtest/gtest.h>

#include <vector>

#include "UiInputFixture.h"
#include "UiTestObjects.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using uitest::MakeBox;

namespace {

// A level list: a 400-unit viewport over 20 items of 100 units (10 spacing, 10 padding): 2210 high.
class LevelList : public uitest::UiInput {
  protected:
    void SetUp() override {
        UiInput::SetUp();
        GameObject* canvas = uitest::MakeCanvas();
        GameObject* view = MakeBox(canvas, "View", 100, 100, 300, 400);
        view->AddComponent<Image>();
        GameObject* content = MakeBox(view, "Content", 0, 0, 300, 0);
        content->AddComponent<LayoutGroup>();
        for (int i = 0; i < 20; ++i) {
            GameObject* item = MakeBox(content, "Item" + std::to_string(i), 0, 0, 280, 100);
            item->AddComponent<Image>();
            item->AddComponent<Button>()->onClick.AddListener([this, i] { clicked.push_back(i); });
        }
        scroll = view->AddComponent<ScrollRect>();
        scroll->content = Ref<UIRect>(content->GetComponent<UIRect>());
        scroll->onValueChanged.AddListener([this](const Vector2& p) { reported.push_back(p.y); });
        Frames(1);
    }
    float ContentTop() { return scroll->content->WorldRect().y; }

    ScrollRect* scroll = nullptr;
    std::vector<int> clicked;
    std::vector<float> reported;
};

TEST_F(LevelList, NormalizedPositionMapsTopToOneAndBottomToZero) {
    EXPECT_FLOAT_EQ(scroll->content->size().y, 2210);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    EXPECT_TRUE(reported.empty());  // growing from the top is no movement
    struct Case {
        float set, read, contentTop;
    } cases[] = {{0, 0, 100 - 1810}, {0.5f, 0.5f, 100 - 905}, {1, 1, 100}, {-3, 0, 100 - 1810}, {7, 1, 100}};
    for (const Case& c : cases) {
        scroll->SetVerticalNormalizedPosition(c.set);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.read, 1e-5f) << c.set;
        EXPECT_NEAR(ContentTop(), c.contentTop, 1e-2f) << c.set;
    }
    EXPECT_EQ(reported, (std::vector<float>{0, 0.5f, 1, 0, 1}));
}

TEST_F(LevelList, WheelAndDragScrollWithinTheEdgesAndDragIsNoClick) {
    ui->Scroll({200, 300}, -2);  // wheel towards the user: further down the list
    EXPECT_NEAR(ContentTop(), 100 - 120, 1e-3f);
    ui->Scroll({200, 300}, 50);  // far up: stops at the top
    EXPECT_NEAR(ContentTop(), 100, 1e-3f);
    ui->Scroll({1000, 900}, -2);  // outside the view: nothing
    EXPECT_NEAR(ContentTop(), 100, 1e-3f);

    Drag({200, 450}, {200, 150}, 6);  // drag up by 300 starting on item 3
    EXPECT_NEAR(ContentTop(), 100 - 300, 1e-2f);
    EXPECT_TRUE(clicked.empty());
    EXPECT_NEAR(reported.back(), 1 - 300.0f / 1810, 1e-4f);
    Drag({200, 150}, {200, 2000}, 4);  // past the top edge: clamped
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-6f);
}

TEST_F(LevelList, ItemsOutsideTheViewportCannotBeTapped) {
    // Item 5 is at 10 + 5 * 110 = 560 below the content top: outside the 400-unit view.
    Tap({200, 100 + 560 + 50});
    EXPECT_TRUE(clicked.empty());
    scroll->SetVerticalNormalizedPosition(1 - 400.0f / 1810);  // content moved up by 400
    Tap({200, 100 + 160 + 50});
    EXPECT_EQ(clicked, (std::vector<int>{5}));
}

}  // namespace
