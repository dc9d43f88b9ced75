// The command line of `volkaran-server`: the input is its arguments, each ended by a zero byte. What is
// accepted resolves its default paths; what is refused says why.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "server/ServerOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    std::vector<std::string> args = fuzz::Arguments(nullptr, data, size);
    server::ParsedOptions parsed = server::ServerOptions::Parse(args);
    if (!parsed.options) {
        if (parsed.message.empty()) fuzz::Fail();
        return 0;
    }
    if (parsed.isError || parsed.options->port < 0 || parsed.options->port > 65535) fuzz::Fail();
    parsed.options->ResolveDefaults();
    return 0;
}
