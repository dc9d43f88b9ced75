#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/TempFolder.h"

// A fresh data folder with its own preference store for each test.
class SaveFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = temp_.path();
        ASSERT_FALSE(folder_.empty());
        engine::DataFolder::Set(folder_);
        engine::Preferences::Open(folder_ + "/prefs.sqlite");
    }
    void TearDown() override {
        engine::Preferences::Close();
        engine::DataFolder::Set("");
    }
    std::string File(const std::string& name) const { return folder_ + "/" + name; }

    engine::testing::TempFolder temp_;  // removed with everything in it after TearDown
    std::string folder_;
};
