// The studio's offer file "bonus-android.txt": parse, and judge whether the offer may be armed.
#include <string>

#include "FuzzSupport.h"
#include "battle/BonusSuper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    BonusSuperModel offer;
    std::string error;
    if (BonusSuperModel::Parse(std::string(fuzz::Text(data, size)), offer, error))
        (void)BonusSuper::Reddet(offer);
    return 0;
}
