#pragma once

// One floor type in the shop: its strength (for the strength bar) and the price of upgrading a floor to it.
struct KatlarShopModel {
    float guc = 0;
    float para = 0;
};
