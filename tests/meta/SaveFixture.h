#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"

// A fresh data folder with its own preference store for each test.
class SaveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/volkaran-save-XXXXXX";
        folder_ = ::mkdtemp(pattern) ? pattern : "";
        ASSERT_FALSE(folder_.empty());
        engine::DataFolder::Set(folder_);
        engine::Preferences::Open(folder_ + "/prefs.sqlite");
    }
    void TearDown() override {
        engine::Preferences::Close();
        engine::DataFolder::Set("");
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::string File(const std::string& name) const { return folder_ + "/" + name; }

    std::string folder_;
};
