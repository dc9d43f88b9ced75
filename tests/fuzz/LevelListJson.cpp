// The level list ("json/LevelsData" and its copy "LevelsData.json"): parse and write again.
#include "FuzzSupport.h"
#include "meta/LevelDataList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    auto list = LevelDataList::Parse(fuzz::Text(data, size));
    if (!list) return 0;
    auto again = LevelDataList::Parse(list->ToJsonText());
    if (!again || !(*again == *list)) fuzz::Fail();
    return 0;
}
