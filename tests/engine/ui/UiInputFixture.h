#pragma once
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Letterbox.h"
#include "engine/ui/UISystem.h"
#include "support/LoggedErrors.h"

namespace uitest {

// Counts the presses the world (not the UI) sees, as game code reading touches does.
class WorldTaps : public engine::Component {
  public:
    int began = 0;
    void Update() override {
        for (int i = 0; i < engine::Input::touchCount(); ++i)
            if (engine::Input::GetTouch(i).phase == engine::TouchPhase::Began) ++began;
    }
};

// A world with real input and UI routing; pointer actions are given in design units.
class UiInput : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Screen::SetSize(1280, 720);
        world.AddModule<engine::InputModule>();
        ui = world.AddModule<engine::UISystem>();
        worldTaps = engine::GameObject::Create("WorldTaps")->AddComponent<WorldTaps>();
    }
    static engine::Vector2 ToScreen(engine::Vector2 design) {
        return engine::Letterbox::DesignToScreen(design, static_cast<float>(engine::Screen::width()),
                                                 static_cast<float>(engine::Screen::height()));
    }
    void Frames(int n) { world.RunFrames(n); }
    void Tap(engine::Vector2 design) {
        engine::ScriptedInput::TapScreen(ToScreen(design));
        Frames(3);
    }
    // Press at `from`, move to `to` in `steps` frames, release there.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 5) {
        engine::Input::QueuePointerDown(ToScreen(from));
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            engine::Input::QueuePointerMove(ToScreen(from + (to - from) * (static_cast<float>(i) / steps)));
            Frames(1);
        }
        engine::Input::QueuePointerUp(ToScreen(to));
        Frames(2);
    }

    engine::World world;
    engine::UISystem* ui = nullptr;
    WorldTaps* worldTaps = nullptr;
};

}  // namespace uitest
