#pragma once

// One bonus in the shop. Only the price is read; `zaman` and `guc` travel with the record.
struct BonuslarShopModel {
    float para = 0;
    float zaman = 0;
    float guc = 0;
};
