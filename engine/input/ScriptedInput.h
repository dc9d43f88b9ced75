#pragma once
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/input/KeyCode.h"

namespace engine {

// Taps, drags and keys for tests and bots, fed through the same raw-event entry points as a real
// window. Calls append to one queue; the InputModule runs one queued step per frame. World points are
// converted with the main camera when their step runs, so a camera that moves in between is honoured.
class ScriptedInput {
  public:
    // Press this frame, release at the same point the next frame.
    static void TapScreen(Vector2 screen);
    static void TapWorld(Vector2 world);
    static void PressScreen(Vector2 screen);
    static void PressWorld(Vector2 world);
    static void ReleaseScreen(Vector2 screen);
    static void ReleaseWorld(Vector2 world);
    // Press at the first point, then move along each segment in `framesPerSegment` frames, release at
    // the last point the frame after.
    static void DragWorld(const std::vector<Vector2>& points, int framesPerSegment);
    // Key down this frame, up the next.
    static void PressKey(KeyCode key);
    static void TypeText(std::string utf8);
    // Frames with no scripted input.
    static void Wait(int frames);

    // True when nothing is queued.
    static bool Idle();
    static void Clear();
    // Runs the next queued step (the InputModule calls this once per frame).
    static void RunStep();

  private:
    enum class Kind { Down, Move, Up, KeyDown, KeyUp, Text, Nothing };
    struct Action {
        Kind kind = Kind::Nothing;
        Vector2 point;
        bool world = false;
        KeyCode key = KeyCode::None;
        std::string text;
    };
    using Step = std::vector<Action>;

    static void Push(Action action);
    static void PushPointer(Kind kind, Vector2 point, bool world);
    static inline std::deque<Step> steps_;
};

}  // namespace engine
