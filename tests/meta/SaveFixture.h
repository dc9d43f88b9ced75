#pragma once
#include <gtest/gtest.h>

#include <string>

#include "support/FreshDataFolder.h"
#include "support/LoggedErrors.h"

// A fresh data folder with its own preference store for each test; an error logged during the test fails
// it.
class SaveFixture : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_FALSE(folder_.empty()); }
    std::string File(const std::string& name) const { return data_.File(name); }

    testsupport::FreshDataFolder data_;
    const std::string& folder_ = data_.path();
};
