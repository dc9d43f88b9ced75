/*
 * Checks rectangle layout at two levels. The first test feeds plain numbers to the static
 * UIRect::Place, with no objects involved; the second builds a canvas, a panel and its children,
 * then reads back world rects, hit tests and clip rects while the panel's scale and clipping
 * change.
 */
#include <gtest/gtest.h>

#include "UiTestObjects.h"
#include "engine/core/World.h"

using namespace engine;

TEST(UIRect, AnchorsPivotPositionAndSizePlaceTheRectInItsParent) {
    const DrawRect parent{100, 50, 800, 400};
    struct Case {
        const char* name;
        Vector2 aMin, aMax, pivot, pos, delta, scale;
        DrawRect expected;
    } cases[] = {
        {"centred fixed box",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {1, 1},
         {400, 200, 200, 100}},
        {"top-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 60}, {1, 1}, {110, 70, 50, 60}},
        {"bottom-right, pivot at its corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {50, 60},
         {1, 1},
         {840, 380, 50, 60}},
        {"stretch with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -20},
         {1, 1},
         {120, 60, 760, 380}},
        {"top bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 90}, {1, 1}, {100, 50, 800, 90}},
        {"scaled about the pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {0.5f, 2},
         {450, 150, 100, 200}},
        {"scaled about a corner pivot",
         {0, 0},
         {0, 0},
         {0, 0},
         {0, 0},
         {100, 100},
         {2, 2},
         {100, 50, 200, 200}},
    };
    for (const Case& c : cases) {
        // For the bottom-right case the anchor is the parent's far corner (900, 450); the position
        // moves it to (890, 440), and a pivot of 1 takes off the full 50 by 60, giving (840, 380).
        // In the stretch case the delta is added to the anchored span: 800 - 40 = 760 wide.
        DrawRect r = UIRect::Place(parent, c.aMin, c.aMax, c.pivot, c.pos, c.delta, c.scale);
        EXPECT_EQ(r, c.expected) << c.name;
    }
}

TEST(UIRect, ParentScaleScalesTheWholeSubtreeAndClipsFollowMasks) {
    World world;
    GameObject* canvas = uitest::MakeCanvas();
    GameObject* panel = uitest::MakeBox(canvas, "Panel", 100, 100, 400, 400);
    GameObject* child = uitest::MakeBox(panel, "Child", 50, 50, 100, 100);
    auto* panelRect = panel->GetComponent<UIRect>();
    auto* childRect = child->GetComponent<UIRect>();
    EXPECT_EQ(childRect->WorldRect(), (DrawRect{150, 150, 100, 100}));

    // Popping in from half size about the panel's top-left pivot: the child shrinks and moves with it.
    panel->transform()->SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_EQ(panelRect->WorldRect(), (DrawRect{100, 100, 200, 200}));
    // The offset is halved along with the size: 100 + 50 * 0.5 = 125, and 100 * 0.5 = 50.
    EXPECT_EQ(childRect->WorldRect(), (DrawRect{125, 125, 50, 50}));
    EXPECT_EQ(childRect->size(), (Vector2{100, 100}));  // layout size is unscaled
    // Back to full size, as the clip numbers below count on a panel reaching x = 500.
    panel->transform()->SetLocalScale({1, 1, 1});

    // A child reaching outside a clipping parent is only hit where it is visible.
    GameObject* wide = uitest::MakeBox(panel, "Wide", 300, 0, 300, 50);
    auto* wideRect = wide->GetComponent<UIRect>();
    // Wide spans x 400 to 700, so 550 is inside it but beyond the panel's edge, while 450 is
    // inside both.
    EXPECT_TRUE(wideRect->Contains({550, 120}));
    panelRect->clipChildren = true;
    EXPECT_FALSE(wideRect->Contains({550, 120}));
    EXPECT_TRUE(wideRect->Contains({450, 120}));
    EXPECT_EQ(wideRect->ClipRect(), (DrawRect{100, 100, 400, 400}));
    EXPECT_EQ(wideRect->canvas(), canvas->GetComponent<Canvas>());
}
