#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/TempFolder.h"

namespace testsupport {

// A data folder of one test's own with its preference store open in it: the save files and preferences a
// test writes start empty and go with it. A fixture holds one as a member; the store is closed, the data
// folder unset and the folder removed when the fixture goes.
class FreshDataFolder {
  public:
    FreshDataFolder() {
        if (temp_.path().empty()) {
            ADD_FAILURE() << "cannot make a data folder for the test under /tmp";
            return;
        }
        engine::DataFolder::Set(temp_.path());
        engine::Preferences::Open(File("prefs.sqlite"));
    }
    ~FreshDataFolder() {
        engine::Preferences::Close();
        engine::DataFolder::Set("");
    }
    FreshDataFolder(const FreshDataFolder&) = delete;
    FreshDataFolder& operator=(const FreshDataFolder&) = delete;

    const std::string& path() const { return temp_.path(); }
    std::string File(const std::string& name) const { return temp_.File(name); }

  private:
    engine::testing::TempFolder temp_;
};

}  // namespace testsupport
