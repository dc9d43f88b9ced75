// The command line of `volkaran`: the input is its arguments, each ended by a zero byte. The game's layers'
// modes are registered as at start, so their flags are read too.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/App.h"
#include "app/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    static const bool registered = (app::RegisterCommandModes(), true);
    (void)registered;
    std::vector<std::string> args = fuzz::Arguments("volkaran", data, size);
    std::string error;
    auto options = app::Options::Parse(args, error);
    if (!options) {
        if (error.empty()) fuzz::Fail();
        return 0;
    }
    const engine::CommandArgs modeArgs = options->ModeArgs();
    for (const std::string& flag : modeArgs.flags) {
        (void)modeArgs.Has(flag);
        (void)modeArgs.Value(flag);
    }
    return 0;
}
