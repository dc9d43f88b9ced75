/*
 * Gives UI tests a known starting point and short ways to register a package from JSON text and
 * build an item of it. The package list and the root are reached through static calls and outlive
 * a test, so both are emptied before and after each one.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/fui/FuiModule.h"
#include "engine/fui/GRoot.h"
#include "engine/fui/UIPackage.h"
#include "support/LoggedErrors.h"

namespace fuitest {

// A world with the UI-package module, an empty root and only the packages a test registers.
class Fui : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::fui::UIPackage::RemoveAllPackages();
        engine::fui::GRoot::Reset();
        world.AddModule<engine::fui::FuiModule>();
    }
    void TearDown() override {
        engine::fui::GRoot::Reset();
        engine::fui::UIPackage::RemoveAllPackages();
    }
    static engine::fui::UIPackage* Package(const char* name, const char* json) {
        return engine::fui::UIPackage::AddPackageFromJson(name, nlohmann::json::parse(json));
    }
    // Answers null when nothing was built, and also when the object built is not a GComponent.
    static std::shared_ptr<engine::fui::GComponent> Make(const char* package, const char* item) {
        auto object = engine::fui::UIPackage::CreateObject(package, item);
        return std::dynamic_pointer_cast<engine::fui::GComponent>(object);
    }

    engine::World world;
};

}  // namespace fuitest
