/*
 * Checks how a 16:9 picture is fitted into a window and how points convert between window, screen
 * and design units, there and back.
 */
#include <gtest/gtest.h>

#include "engine/render/Letterbox.h"

using namespace engine;

TEST(Letterbox, FitsTheSixteenByNinePictureWithBarsOnTheLongSide) {
    // For 1280x1024 the picture is 1280 * 9 / 16 = 720 high, and the other 304 rows split into
    // bars of 152. For 2560x1080 it is 1920 wide, leaving 320 on each side.
    struct Case {
        int w, h;
        DrawRect viewport;
    } cases[] = {
        {1280, 720, {0, 0, 1280, 720}},     {1920, 1080, {0, 0, 1920, 1080}},
        {1280, 1024, {0, 152, 1280, 720}},   // taller: bars top and bottom
        {2560, 1080, {320, 0, 1920, 1080}},  // wider: bars left and right
        {800, 800, {0, 175, 800, 450}},
    };
    for (const Case& c : cases) {
        Letterbox box(c.w, c.h);
        EXPECT_EQ(box.viewport(), c.viewport) << c.w << "x" << c.h;
    }
}

TEST(Letterbox, MapsWindowPixelsToScreenAndDesignUnits) {
    Letterbox box(1280, 1024);  // picture 1280x720 at y 152
    struct Case {
        // Window and design y run downwards, screen y upwards. Window y 100 is 52 above the
        // picture, so screen y is 720 + 52 = 772 and design y is -52 * 1.5 = -78.
        Vector2 window, screen, design;
    } cases[] = {
        {{0, 152}, {0, 720}, {0, 0}},            // top-left of the picture
        {{1280, 872}, {1280, 0}, {1920, 1080}},  // bottom-right
        {{640, 512}, {640, 360}, {960, 540}},    // centre
        {{640, 100}, {640, 772}, {960, -78}},    // in the top bar: outside the design screen
    };
    for (const Case& c : cases) {
        Vector2 screen = box.WindowToScreen(c.window);
        EXPECT_NEAR(screen.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(screen.y, c.screen.y, 1e-3f);
        Vector2 design = Letterbox::ScreenToDesign(screen, 1280, 720);
        EXPECT_NEAR(design.x, c.design.x, 1e-3f);
        EXPECT_NEAR(design.y, c.design.y, 1e-3f);
        Vector2 back = box.DesignToWindow(design);
        EXPECT_NEAR(back.x, c.window.x, 1e-3f);
        EXPECT_NEAR(back.y, c.window.y, 1e-3f);
        Vector2 screenAgain = Letterbox::DesignToScreen(design, 1280, 720);
        EXPECT_NEAR(box.ScreenToWindow(screenAgain).y, c.window.y, 1e-3f);
    }
}
