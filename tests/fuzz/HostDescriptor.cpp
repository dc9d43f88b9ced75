// The host bridge descriptor, the JSON text the host hands the game to name its bridge class and the
// methods of both sides. An unusable one is refused with std::runtime_error, nothing else.
#include <stdexcept>
#include <string>

#include "FuzzSupport.h"
#include "sdk/host/AndroidClass.h"

using sdk::host::AndroidClass;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    try {
        AndroidClass::Parse(std::string(fuzz::Text(data, size)));
        if (!AndroidClass::jObject) fuzz::Fail();
    } catch (const std::runtime_error&) {
    }
    AndroidClass::Log();
    return 0;
}
