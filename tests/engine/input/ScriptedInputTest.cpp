/*
 * Plays scripted taps, drags, keys and text through whole frames of a World and checks what game
 * code receives. The fixture sets up a camera and a reader component. The touch tests queue steps
 * first, then run a counted number of frames and compare the lines the reader collected. World
 * points pass through the main camera on the way in and out, so the screen size and the camera
 * pose fix the numbers. Two tests check the camera conversions and the choice of main camera on
 * their own.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

// Reads the first touch each frame the way game code does: screen point, through the main camera, into
// a zero-length ray cast.
class TapReader : public Component {
  public:
    std::vector<std::string> seen;
    void Update() override {
        // A frame without a touch adds no line, so the number of lines also shows how many frames
        // a touch lasted.
        if (Input::touchCount() == 0) return;
        Touch t = Input::GetTouch(0);
        Vector3 world = Camera::main()->ScreenToWorldPoint(Input::mousePosition());
        RaycastHit2D hit = Physics2D::Raycast(world, {0, 0}, 0);
        // The integer value of the phase picks the name, so this table must keep the order of the
        // enum behind it.
        static const char* kPhases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
        char line[96];
        // Two decimals hide the rounding of the trip through pixels, so tests can compare whole
        // strings.
        std::snprintf(line, sizeof line, "%s %.2f,%.2f %s", kPhases[static_cast<int>(t.phase)], world.x,
                      world.y, hit ? hit.gameObject()->name().c_str() : "-");
        seen.push_back(line);
    }
};

class Scripted : public ::testing::Test {
  protected:
    void SetUp() override {
        // The screen size is static and outlives the world, so it is set here and put back in
        // TearDown.
        Screen::SetSize(1280, 720);
        world.AddModule<InputModule>();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({10, 2, -10});
        cam->AddComponent<Camera>()->orthographicSize = 4;
        reader = GameObject::Create("reader")->AddComponent<TapReader>();
    }
    void TearDown() override { Screen::SetSize(1280, 720); }

    World world;
    // Belongs to its game object; the pointer is good only as long as that object lives in the
    // world.
    TapReader* reader = nullptr;
};

TEST_F(Scripted, CameraConvertsBetweenScreenPixelsAndWorldUnits) {
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    // 720 pixels cover 8 units: 90 pixels a unit, the screen centre is the camera position.
    struct Case {
        Vector3 screen, world;
    };
    const Case cases[] = {
        {{640, 360, 10}, {10, 2, 0}},
        {{0, 0, 10}, {10 - 640.0f / 90, -2, 0}},
        {{1280, 720, 10}, {10 + 640.0f / 90, 6, 0}},
        {{730, 450, 10}, {11, 3, 0}},
    };
    for (const Case& c : cases) {
        Vector3 w = cam->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4f);
        EXPECT_NEAR(w.y, c.world.y, 1e-4f);
        EXPECT_NEAR(w.z, c.world.z, 1e-4f);
        // An error of 1e-4 units is about 0.009 pixels at 90 pixels a unit, hence the wider pixel
        // tolerance below.
        Vector3 back = cam->WorldToScreenPoint(w);
        EXPECT_NEAR(back.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-2f);
        EXPECT_NEAR(back.z, c.screen.z, 1e-4f);
    }
    Screen::SetSize(720, 720);  // the width follows the screen; the height in units stays
    // 720 pixels are now 8 units wide, so the left edge is 10 - 4 = 6.
    EXPECT_NEAR(cam->ScreenToWorldPoint({0, 0, 0}).x, 6.0f, 1e-4f);
}

TEST_F(Scripted, MainCameraIsTheTaggedOneElseTheFirst) {
    Camera* tagged = Camera::main();
    GameObject* other = GameObject::Create("other");
    Camera* second = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), tagged) << "tagged wins though it is not the only one";
    tagged->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), second);
    second->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    LogCapture log;
    // With no usable camera the static helpers hand the point back unchanged.
    EXPECT_EQ(Camera::MainScreenToWorld({3, 4, 0}), (Vector3{3, 4, 0}));
    EXPECT_EQ(Camera::MainWorldToScreen({3, 4, 0}), (Vector3{3, 4, 0}));
    EXPECT_LE(log.Count("no camera"), 1);
}

TEST_F(Scripted, TapAtAWorldPointReachesGetTouchAndTheRayCast) {
    GameObject* floor = GameObject::Create("floor");
    floor->transform()->SetPosition({12, 1, 0});
    floor->AddComponent<BoxCollider2D>();
    ScriptedInput::TapWorld({12.25f, 1.25f});
    ScriptedInput::TapWorld({5, 5});
    // Each tap takes two frames, Began and Ended, so two taps fill four; the fifth has no touch
    // and adds nothing.
    world.RunFrames(5);
    EXPECT_EQ(reader->seen, (std::vector<std::string>{"Began 12.25,1.25 floor", "Ended 12.25,1.25 floor",
                                                      "Began 5.00,5.00 -", "Ended 5.00,5.00 -"}));
    EXPECT_TRUE(ScriptedInput::Idle());
}

TEST_F(Scripted, DragFollowsItsPointsFrameByFrame) {
    // Two frames for each of the two segments: one press, four moves and one release make six
    // frames, and the seventh is empty.
    ScriptedInput::DragWorld({{8, 2}, {10, 2}, {10, 4}}, 2);
    world.RunFrames(7);
    EXPECT_EQ(reader->seen,
              (std::vector<std::string>{"Began 8.00,2.00 -", "Moved 9.00,2.00 -", "Moved 10.00,2.00 -",
                                        "Moved 10.00,3.00 -", "Moved 10.00,4.00 -", "Ended 10.00,4.00 -"}));
}

TEST_F(Scripted, WorldPointsAreConvertedWhenTheirStepRunsAndScreenTapsAreTakenAsTheyAre) {
    ScriptedInput::Wait(1);
    // Converted when queued, this point would be pixel (-260, 180) under the old camera and read
    // back as -10.00,-2.00 under the moved one.
    ScriptedInput::PressWorld({0, 0});
    ScriptedInput::ReleaseScreen({640, 360});
    Camera::main()->transform()->SetPosition({0, 0, -10});  // moves before the press runs
    world.RunFrames(3);
    EXPECT_EQ(reader->seen, (std::vector<std::string>{"Began 0.00,0.00 -", "Ended 0.00,0.00 -"}));
}

TEST_F(Scripted, KeysAndTextGoThroughTheSamePath) {
    ScriptedInput::PressKey(KeyCode::Return);
    ScriptedInput::TypeText("hi");
    // The key goes down in the first frame and up in the second; the text waits its turn and
    // arrives whole in the third.
    world.RunFrame(1.0 / 60);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    world.RunFrame(1.0 / 60);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Return));
    world.RunFrame(1.0 / 60);
    EXPECT_EQ(Input::inputString(), "hi");
}

TEST_F(Scripted, DragWithoutPointsIsRefused) {
    LogCapture log;
    ScriptedInput::DragWorld({}, 3);
    // A refused drag queues nothing, not even a press that would never be released.
    EXPECT_TRUE(ScriptedInput::Idle());
    EXPECT_TRUE(log.Contains("no points"));
}

}  // namespace
