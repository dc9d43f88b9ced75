// Every fuzz target keeps its saves and preferences in a data folder of its own, made before the first
// input and removed at exit: inputs that reach the preference store (an offer's kod, the credited orders)
// must never write into the developer's real one, nor into another target's running beside it.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/DataFolder.h"

namespace {

class FuzzDataFolder {
  public:
    FuzzDataFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern =
            std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/volkaran-fuzz-data-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("fuzz: cannot make a data folder of its own");
            std::_Exit(1);
        }
        folder_ = pattern;
        // Both: the engine's folder for this process, and the environment for anything it starts.
        ::setenv("XDG_DATA_HOME", folder_.c_str(), 1);
        engine::DataFolder::Set(folder_ + "/volkaran");
    }
    ~FuzzDataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

  private:
    std::string folder_;
};

// Made before main, so before libFuzzer runs a single input.
const FuzzDataFolder kFolder;

}  // namespace
