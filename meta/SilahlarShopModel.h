#pragma once

// One weapon in the shop: shots per second and damage per shot (for the two bars) and its price.
struct SilahlarShopModel {
    float hiz = 0;
    float guc = 0;
    float para = 0;
};
