#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Content.h"
#include "engine/core/Resources.h"
#include "engine/platform/TempFolder.h"

namespace testsupport {

// A content folder of one test's own, the content root while it lives (the one before is put back after,
// with the resource cache cleared both times). A test writes just the resources it needs.
class TempContentRoot {
  public:
    TempContentRoot() : previous_(engine::Content::Root()) {
        engine::Content::SetRoot(folder_.path());
        engine::Resources::ClearCache();
    }
    ~TempContentRoot() {
        engine::Content::SetRoot(previous_);
        engine::Resources::ClearCache();
    }
    TempContentRoot(const TempContentRoot&) = delete;
    TempContentRoot& operator=(const TempContentRoot&) = delete;

    // Writes `text` as the resource file `relative` ("json/LevelsData.json") under resources/.
    void WriteResource(const std::string& relative, const std::string& text) {
        const std::filesystem::path file = std::filesystem::path(folder_.path()) / "resources" / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        engine::Resources::ClearCache();
    }

  private:
    engine::testing::TempFolder folder_;
    std::string previous_;
};

}  // namespace testsupport
