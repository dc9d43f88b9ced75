#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

namespace engine::testing {

// A fresh folder under /tmp for one test, removed with everything in it afterwards.
class TempFolder {
  public:
    TempFolder() {
        char pattern[] = "/tmp/volkaran-test-XXXXXX";
        path_ = ::mkdtemp(pattern) != nullptr ? pattern : "";
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

}  // namespace engine::testing
