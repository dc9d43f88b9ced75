/*
 * Gives framework tests a headless world that advances in fixed steps of 1/60 second. SetUp clears
 * the static input, package and root state before it adds modules, and TearDown clears it again so
 * that nothing carries over into the next test. Tests then move time with Frame or Seconds and
 * press through the UI system.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fui/FuiModule.h"
#include "engine/fui/GRoot.h"
#include "engine/fui/UIPackage.h"
#include "engine/input/InputModule.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderModule.h"
#include "engine/tween/TweenModule.h"
#include "engine/ui/UISystem.h"
#include "framework/scenes/SDialogManager.h"
#include "support/LoggedErrors.h"

namespace frameworktest {

// A headless world with input, the UI system, tweens and the UI-package root, as the app has, and a
// clean dialog manager and root for every test.
class World : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ScriptedInput::Clear();
        engine::fui::UIPackage::RemoveAllPackages();
        engine::fui::GRoot::Reset();
        world.AddModule<engine::InputModule>();
        ui = world.AddModule<engine::UISystem>();
        world.AddModule<engine::tween::TweenModule>();
        world.AddModule<engine::fui::FuiModule>();
        world.AddModule<engine::RenderModule>(std::make_unique<engine::NullBackend>());
        Frame();  // the UI module attaches the root
    }
    void TearDown() override {
        engine::fui::GRoot::Reset();
        SDialogManager::Instance().ReleaseDisposed();
        engine::fui::UIPackage::RemoveAllPackages();
        engine::ScriptedInput::Clear();
    }
    void Frame(int n = 1) { world.RunFrames(n, 1.0 / 60); }
    // Rounds to the nearest whole frame: 0.25 seconds gives 15.5, cut to 15. Without the added
    // half, a product just under a whole number would lose a frame.
    void Seconds(double s) { Frame(static_cast<int>(s * 60 + 0.5)); }
    static engine::fui::UIPackage* Package(const char* name, const char* json) {
        return engine::fui::UIPackage::AddPackageFromJson(name, nlohmann::json::parse(json));
    }
    // Calls the UI system directly in design units, bypassing the input queue, and runs no frame
    // itself.
    void Click(engine::Vector2 designPoint) {
        ui->PointerDown(0, designPoint);
        ui->PointerUp(0, designPoint);
    }

    engine::World world;
    engine::UISystem* ui = nullptr;
};

}  // namespace frameworktest
