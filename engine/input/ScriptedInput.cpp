/*
 * Turns taps, drags, keys and text into steps and plays them back one at a time. The input calls
 * all end in Push, which wraps a single action in a step of its own, so a tap takes two steps.
 * RunStep takes the front step off the queue and hands its actions to Input. The queue is static:
 * callers share it, and their actions play in the order of the calls.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace engine {

void ScriptedInput::Push(Action action) {
    steps_.push_back(Step{std::move(action)});
}

void ScriptedInput::PushPointer(Kind kind, Vector2 point, bool world) {
    Action a;
    a.kind = kind;
    a.point = point;
    a.world = world;
    Push(a);
}

void ScriptedInput::TapScreen(Vector2 screen) {
    PressScreen(screen);
    ReleaseScreen(screen);
}

void ScriptedInput::TapWorld(Vector2 world) {
    PressWorld(world);
    ReleaseWorld(world);
}

void ScriptedInput::PressScreen(Vector2 screen) {
    PushPointer(Kind::Down, screen, false);
}
void ScriptedInput::PressWorld(Vector2 world) {
    PushPointer(Kind::Down, world, true);
}
void ScriptedInput::ReleaseScreen(Vector2 screen) {
    PushPointer(Kind::Up, screen, false);
}
void ScriptedInput::ReleaseWorld(Vector2 world) {
    PushPointer(Kind::Up, world, true);
}

// Queues one press, framesPerSegment moves for each segment, and one release: three points at 2
// frames per segment make 1 + 4 + 1 = 6 steps. A single point gives a press and a release with no
// move between them.
void ScriptedInput::DragWorld(const std::vector<Vector2>& points, int framesPerSegment) {
    if (points.empty()) {
        Log::Error("ScriptedInput.DragWorld: no points to drag along");
        return;
    }
    if (framesPerSegment < 1) {
        Log::Warning("ScriptedInput.DragWorld: framesPerSegment " + std::to_string(framesPerSegment) +
                     " is below 1; using 1");
        framesPerSegment = 1;
    }
    PressWorld(points.front());
    for (size_t i = 1; i < points.size(); ++i)
        for (int k = 1; k <= framesPerSegment; ++k) {
            // k starts at 1 because the segment's start was already reached; with 4 frames t runs
            // 0.25, 0.5, 0.75, 1.
            float t = static_cast<float>(k) / static_cast<float>(framesPerSegment);
            PushPointer(Kind::Move, Vector2::Lerp(points[i - 1], points[i], t), true);
        }
    ReleaseWorld(points.back());
}

void ScriptedInput::PressKey(KeyCode key) {
    Action down, up;
    down.kind = Kind::KeyDown;
    up.kind = Kind::KeyUp;
    down.key = up.key = key;
    Push(down);
    Push(up);
}

void ScriptedInput::TypeText(std::string utf8) {
    Action text;
    text.kind = Kind::Text;
    text.text = std::move(utf8);
    Push(std::move(text));
}

// A default Action has Kind::Nothing, so its step uses up a frame without sending anything. Zero
// or negative counts queue nothing.
void ScriptedInput::Wait(int frames) {
    for (int i = 0; i < frames; ++i) Push(Action{});
}

bool ScriptedInput::Idle() {
    return steps_.empty();
}

void ScriptedInput::Clear() {
    steps_.clear();
}

void ScriptedInput::RunStep() {
    if (steps_.empty()) return;
    // Taken off the queue before it is played, so the loop holds no reference into steps_.
    Step step = std::move(steps_.front());
    steps_.pop_front();
    for (const Action& a : step) {
        Vector2 screen = a.world ? Vector2(Camera::MainWorldToScreen(a.point)) : a.point;
        switch (a.kind) {
            case Kind::Down:
                Input::QueuePointerDown(screen);
                break;
            case Kind::Move:
                Input::QueuePointerMove(screen);
                break;
            case Kind::Up:
                Input::QueuePointerUp(screen);
                break;
            case Kind::KeyDown:
                Input::QueueKey(a.key, true);
                break;
            case Kind::KeyUp:
                Input::QueueKey(a.key, false);
                break;
            case Kind::Text:
                Input::QueueText(a.text);
                break;
            case Kind::Nothing:
                break;
        }
    }
}

}  // namespace engine
