// "Player.json": parse, and a parsed tower written again must read back as the same tower.
#include "FuzzSupport.h"
#include "meta/PlayerModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    auto model = PlayerModel::Parse(fuzz::Text(data, size));
    if (!model) return 0;
    (void)model->FitsTower();
    auto again = PlayerModel::Parse(model->ToJsonText());
    if (!again || !(*again == *model)) fuzz::Fail();
    return 0;
}
