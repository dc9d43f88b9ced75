/*
 * Raw events are queued, a frame turns them into the input state, and the tests read that state
 * through Input's static functions. The pointer shows either as touch 0 or as mouse button 0,
 * depending on the emulation setting, and a consumer can claim a press before the world sees it.
 * Key presses, wheel and text last for one frame, while a held key or pointer stays. Events must
 * therefore be queued before the frame whose state is checked.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"

using namespace engine;

namespace {

class Pointer : public ::testing::Test {
  protected:
    void SetUp() override { world.AddModule<InputModule>(); }
    void Frame() { world.RunFrame(1.0 / 60); }

    // What the world sees of the pointer this frame, as one line.
    static std::string Seen() {
        std::string s = "touches=" + std::to_string(Input::touchCount());
        if (Input::touchCount() > 0) {
            Touch t = Input::GetTouch(0);
            // The phase is used as an index, so these names must stay in the numeric order of
            // TouchPhase.
            static const char* kPhases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
            s += std::string(" ") + kPhases[static_cast<int>(t.phase)] + " at " +
                 std::to_string(int(t.position.x)) + "," + std::to_string(int(t.position.y)) + " delta " +
                 std::to_string(int(t.deltaPosition.x));
        }
        // D, H and U stand for pressed this frame, held and released this frame; a dash means no.
        // On the frame of a press D and H show together.
        s += std::string(" mouse=") + (Input::GetMouseButtonDown(0) ? "D" : "-") +
             (Input::GetMouseButton(0) ? "H" : "-") + (Input::GetMouseButtonUp(0) ? "U" : "-");
        return s;
    }

    World world;
};

TEST_F(Pointer, MouseIsTheFirstFingerAndItsPressIsNotAlsoAMousePress) {
    struct Step {
        std::function<void()> events;
        std::string expected;
    };
    const Step steps[] = {
        {[] {
             Input::QueuePointerMove({5, 5});
         },
         "touches=0 mouse=---"},
        {[] {
             Input::QueuePointerDown({10, 20});
         },
         "touches=1 Began at 10,20 delta 0 mouse=---"},
        {[] {}, "touches=1 Stationary at 10,20 delta 0 mouse=---"},
        {[] {
             // Two moves in one frame are merged: the touch ends at 15 with the full delta from
             // 10, not just the last 2.
             Input::QueuePointerMove({13, 20});
             Input::QueuePointerMove({15, 20});
         },
         "touches=1 Moved at 15,20 delta 5 mouse=---"},
        {[] {}, "touches=1 Stationary at 15,20 delta 0 mouse=---"},
        {[] {
             // The release carries its own position, so the Ended touch still reports a delta of
             // 1.
             Input::QueuePointerUp({16, 20});
         },
         "touches=1 Ended at 16,20 delta 1 mouse=---"},
        {[] {}, "touches=0 mouse=---"},
    };
    // The steps build on each other: the touch from one frame is the starting point of the next,
    // so they cannot be reordered.
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].events();
        Frame();
        EXPECT_EQ(Seen(), steps[i].expected) << "frame " << i;
    }
    EXPECT_EQ(Input::mousePosition(), (Vector3{16, 20, 0}));
}

TEST_F(Pointer, PressAndReleaseInOneFrameAreSeenOnTwoFrames) {
    Input::QueuePointerDown({1, 1});
    Input::QueuePointerUp({1, 1});
    // A press and a release do not share a frame, so these three events take three frames. The
    // later ones wait in the queue; otherwise a quick tap would be lost to code that looks once a
    // frame.
    Input::QueuePointerDown({2, 2});
    Frame();
    EXPECT_EQ(Seen(), "touches=1 Began at 1,1 delta 0 mouse=---");
    Frame();
    EXPECT_EQ(Seen(), "touches=1 Ended at 1,1 delta 0 mouse=---");
    Frame();
    EXPECT_EQ(Seen(), "touches=1 Began at 2,2 delta 0 mouse=---");
}

TEST_F(Pointer, WithoutTouchEmulationThePointerIsMouseButtonZero) {
    // With emulation off the same events drive the mouse button and the touch count stays 0.
    Input::SetMouseActsAsTouch(false);
    const std::pair<std::function<void()>, std::string> steps[] = {
        {[] {
             Input::QueuePointerDown({3, 4});
         },
         "touches=0 mouse=DH-"},
        {[] {
             Input::QueuePointerMove({6, 4});
         },
         "touches=0 mouse=-H-"},
        {[] {
             Input::QueuePointerUp({6, 4});
         },
         "touches=0 mouse=--U"},
        {[] {}, "touches=0 mouse=---"},
    };
    for (auto& [events, expected] : steps) {
        events();
        Frame();
        EXPECT_EQ(Seen(), expected);
    }
    EXPECT_FALSE(Input::GetMouseButton(1)) << "only the primary button exists";
}

TEST_F(Pointer, PressConsumedByTheUiIsHiddenFromTheWorldUntilItEnds) {
    std::vector<std::string> uiSaw;
    Input::SetPointerConsumer([&](const Touch& t) {
        uiSaw.push_back(std::to_string(static_cast<int>(t.phase)));
        // The answer at the press decides for the whole press. The move to x 150 returns false
        // here, yet the world still sees no touch.
        return t.position.x < 100;  // the UI panel covers the left of the screen
    });
    Input::QueuePointerDown({50, 50});
    Frame();
    EXPECT_EQ(Seen(), "touches=0 mouse=---");
    Input::QueuePointerMove({150, 50});  // dragged out of the panel: still the UI's press
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    Input::QueuePointerUp({150, 50});
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    // Compared before the next press, because the consumer would add further entries to the list.
    EXPECT_EQ(uiSaw, (std::vector<std::string>{"0", "1", "3"})) << "Began, Moved, Ended";

    Input::SetMouseActsAsTouch(false);
    Input::QueuePointerDown({50, 50});
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "a consumed press is no mouse press either";
    // The release ends the consumed press before the setting is switched back, so the press at x
    // 300 starts fresh.
    Input::QueuePointerUp({50, 50});
    Frame();
    Input::SetMouseActsAsTouch(true);

    Input::QueuePointerDown({300, 50});
    Frame();
    EXPECT_EQ(Seen(), "touches=1 Began at 300,50 delta 0 mouse=---")
        << "a press outside the UI reaches the world";
}

TEST_F(Pointer, KeysWheelAndTextLastOneFrame) {
    Input::QueueKey(KeyCode::Escape, true);
    Input::QueueWheel(1);
    // Wheel steps of one frame add up, 1 + 2 = 3, and texts are joined in the order they came.
    Input::QueueWheel(2);
    Input::QueueText("ab");
    Input::QueueText("ç");
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 3}));
    EXPECT_EQ(Input::inputString(), "abç");
    Input::QueueKey(KeyCode::Escape, false);
    // The key comes up and the wheel and text are cleared without new events for them. The release
    // then shows for this frame only.
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 0}));
    EXPECT_EQ(Input::inputString(), "");
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

// One press of the back key does one thing: the first reader takes it, later readers in the frame do
// not, and the next press can be taken again.
TEST_F(Pointer, AKeyPressIsTakenOncePerPress) {
    // Without a press there is nothing to take, and the failed attempt does not use up the press
    // that follows.
    EXPECT_FALSE(Input::TakeKeyDown(KeyCode::Escape));
    Input::QueueKey(KeyCode::Escape, true);
    Frame();
    EXPECT_TRUE(Input::TakeKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::TakeKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << "taking hides the press from other takers only";
    Frame();
    EXPECT_FALSE(Input::TakeKeyDown(KeyCode::Escape)) << "held, not pressed again";
    // Release and press are spread over two frames. After the second one the key counts as newly
    // pressed, and the earlier take no longer blocks it.
    Input::QueueKey(KeyCode::Escape, false);
    Input::QueueKey(KeyCode::Escape, true);
    Frame();
    Frame();
    EXPECT_TRUE(Input::TakeKeyDown(KeyCode::Escape));
}

TEST_F(Pointer, TouchOutOfRangeIsALoggedErrorNotACrash) {
    // The capture must exist before the call so that it receives the error. The returned touch has
    // phase Ended, so a caller that ignores the error sees no active finger.
    LogCapture log;
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Ended);
    EXPECT_TRUE(log.Contains("no touch 0"));
}

}  // namespace
