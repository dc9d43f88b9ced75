// "LevelScore.json": parse, and a parsed score list written again must read back the same.
#include "FuzzSupport.h"
#include "meta/LevelScore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    auto score = LevelScore::Parse(fuzz::Text(data, size));
    if (!score) return 0;
    auto again = LevelScore::Parse(score->ToJsonText());
    if (!again || !(*again == *score)) fuzz::Fail();
    return 0;
}
