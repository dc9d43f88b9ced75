/*
 * Tests ScreenOrientationController, which turns the screen, swaps the design resolution of the
 * content scaler and then runs a callback once the screen width has changed or a limit of frames
 * has passed. Screen size and window resizer are static, so the fixture sets both up and puts them
 * back. A test adds a scaler, calls SwitchOrientation and steps frames until the callback is
 * counted.
 */
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/fui/UIContentScaler.h"
#include "sdk/SdkFixture.h"
#include "sdk/device/ScreenOrientationController.h"

using sdk::ScreenOrientation;
using sdk::ScreenOrientationController;

class OrientationTest : public SdkFixture {
  protected:
    void SetUp() override {
        SdkFixture::SetUp();
        engine::Screen::SetSize(720, 1280);
        // The resizer records the requested sizes in place of touching a window. It captures this,
        // so TearDown has to remove it before the fixture is destroyed.
        ScreenOrientationController::SetWindowResizer([this](int w, int h) { resized_.emplace_back(w, h); });
    }
    void TearDown() override {
        ScreenOrientationController::SetWindowResizer(nullptr);
        engine::Screen::SetSize(1280, 720);
        SdkFixture::TearDown();
    }
    engine::fui::UIContentScaler* AddScaler(int x, int y) {
        auto* scaler = engine::GameObject::Create("UI")->AddComponent<engine::fui::UIContentScaler>();
        scaler->designResolutionX = x;
        scaler->designResolutionY = y;
        return scaler;
    }
    // Frames until the callback ran (counted from the switch), or -1 within the limit.
    int FramesUntil(const int& calls, int limit = 60) {
        // The counter is taken by reference and read again after each frame, so frame 1 is the
        // first one stepped after the switch.
        for (int frame = 1; frame <= limit; ++frame) {
            world().RunFrame(1.0 / 60);
            if (calls > 0) return frame;
        }
        return -1;
    }

    std::vector<std::pair<int, int>> resized_;
};

TEST_F(OrientationTest, SwitchingTurnsTheScreenAndTheDesignResolution) {
    auto* scaler = AddScaler(1080, 1920);
    auto* controller = ScreenOrientationController::Instance();
    EXPECT_EQ(ScreenOrientationController::Instance(), controller);
    EXPECT_EQ(controller->gameObject()->name(), "ScreenOrientationController");
    struct Step {
        ScreenOrientation orientation;
        int designX, designY, screenW, screenH;
    };
    const std::vector<Step> steps = {
        {ScreenOrientation::LandscapeLeft, 1920, 1080, 1280, 720},
        {ScreenOrientation::Portrait, 1080, 1920, 720, 1280},
        // Only landscape-left gets the wide design; the screen still turns for landscape-right.
        {ScreenOrientation::LandscapeRight, 1080, 1920, 1280, 720},
    };
    // The steps build on one another: each starts from the size the previous one left, beginning
    // with 720 by 1280. Every step therefore changes the width and causes one resize.
    for (const auto& step : steps) {
        int calls = 0;
        controller->SwitchOrientation(step.orientation, [&] { ++calls; });
        EXPECT_EQ(scaler->designResolutionX, step.designX);
        EXPECT_EQ(scaler->designResolutionY, step.designY);
        EXPECT_EQ(engine::Screen::width(), step.screenW);
        EXPECT_EQ(engine::Screen::height(), step.screenH);
        EXPECT_EQ(FramesUntil(calls), 1) << "the width changed, so the wait ends at once";
        // Runs past the frame limit to show that the callback is not called a second time.
        world().RunFrames(40);
        EXPECT_EQ(calls, 1);
    }
    EXPECT_EQ(resized_, (std::vector<std::pair<int, int>>{{1280, 720}, {720, 1280}, {1280, 720}}));
}

TEST_F(OrientationTest, WhenTheScreenNeverTurnsTheCallbackRunsOnThe31stFrame) {
    AddScaler(1080, 1920);
    int calls = 0;
    ScreenOrientationController::Instance()->SwitchOrientation(ScreenOrientation::Portrait, [&] { ++calls; });
    // The screen is already portrait, so nothing is resized and the width cannot change. The wait
    // then runs to its limit before it gives up and calls back.
    EXPECT_EQ(FramesUntil(calls), 31);
    EXPECT_TRUE(resized_.empty());
}

TEST_F(OrientationTest, ASecondSwitchReplacesThePendingCallback) {
    AddScaler(1080, 1920);
    auto* controller = ScreenOrientationController::Instance();
    int first = 0, second = 0;
    controller->SwitchOrientation(ScreenOrientation::Portrait, [&] { ++first; });
    world().RunFrames(5);
    controller->SwitchOrientation(ScreenOrientation::PortraitUpsideDown, [&] { ++second; });
    // The wait starts anew with the second switch: 31 frames from here, not the 26 that were left
    // of the first. The further 40 frames would expose a first callback that was merely late.
    EXPECT_EQ(FramesUntil(second), 31);
    world().RunFrames(40);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(OrientationTest, WithoutAContentScalerTheCallbackRunsAtOnceWithAnError) {
    int calls = 0;
    engine::LogCapture capture;
    ScreenOrientationController::Instance()->SwitchOrientation(ScreenOrientation::LandscapeLeft,
                                                               [&] { ++calls; });
    // No frame has been stepped, so the callback ran within the call itself.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(capture.Contains("[error] uiContentScaler == null"));
    EXPECT_EQ(engine::Screen::width(), 720) << "nothing turned";
}
