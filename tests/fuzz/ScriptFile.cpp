// `--script` files: the timed actions a scripted run plays. A file that does not read names its line.
#include <string>

#include "FuzzSupport.h"
#include "engine/input/ScriptRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    std::string error;
    auto actions = engine::ScriptRunner::Parse(std::string(fuzz::Text(data, size)), "fuzz.txt", error);
    if (!actions) {
        if (error.rfind("fuzz.txt:", 0) != 0) fuzz::Fail();
        return 0;
    }
    // Actions come in the order they are played.
    for (size_t i = 1; i < actions->size(); ++i)
        if ((*actions)[i].at < (*actions)[i - 1].at) fuzz::Fail();
    return 0;
}
