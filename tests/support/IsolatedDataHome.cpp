// Every test process keeps its saves and preferences in a data folder of its own. A test that chooses no
// folder would otherwise write into the real one of whoever runs the tests, and tests running side by side
// would read each other's values (a language one test stored showing up in another's texts). Games the
// tests start inherit the folder through XDG_DATA_HOME.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

class IsolatedDataHome : public ::testing::Environment {
  public:
    void SetUp() override {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern =
            std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/volkaran-test-data-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("tests: cannot make a data folder of their own");
            std::exit(1);
        }
        folder_ = pattern;
        ::setenv("XDG_DATA_HOME", folder_.c_str(), 1);
        // A broken invariant stops a test program, and the games it starts, at the check that found it
        // (engine/core/ProgramError.h) instead of going on along the release build's safe path.
        ::setenv("VOLKARAN_STOP_ON_PROGRAM_ERROR", "1", 1);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

  private:
    std::string folder_;
};

[[maybe_unused]] const ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new IsolatedDataHome);

}  // namespace
