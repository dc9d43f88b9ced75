#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ContentError.h"
#include "meta/BonuslarShopModel.h"
#include "meta/KatlarShopModel.h"
#include "meta/SilahlarShopModel.h"

// The shop's price and stat tables, shipped as the text resource "shop/ShopTables" beside the shop scene.
// Every price is a whole number from 1 to kMaxPrice. A price that the tables do not hold, or hold as
// anything else (missing, negative, fractional, too large), reads as nothing: that item cannot be bought.
// Two entries are no price of anything sold and may also be 0: katlarEklemePara[0] (the first floor of an
// empty tower, which 0 makes free) and katlarGucPara[0].para (floor type 0 is never an upgrade).
struct ShopTables {
    static constexpr const char* kResource = "shop/ShopTables";
    static constexpr int kBonusCount = 4;
    static constexpr int kMaxPrice = 10000000;
    // Held in place of a refused price.
    static constexpr float kNotForSale = -1;

    // A price the document holds but the shop refuses, with its place in the document
    // ("/silahlarGucPara/3/para").
    struct PriceProblem {
        std::string where;
        std::string message;
    };

    // Price of adding a floor, indexed by the current floor count (entries for counts 1 to 5).
    std::vector<int> katlarEklemePara;
    // One entry per floor type id.
    std::vector<KatlarShopModel> katlarGucPara;
    // One entry per player weapon id.
    std::vector<SilahlarShopModel> silahlarGucPara;
    // One entry per bonus id 0..3 (shield, potion, freeze, bomb).
    std::vector<BonuslarShopModel> bonuslarGucPara;
    // Bar scales: a bar is full at these values.
    float MaxKatGucu = 1;
    float MaxSilahHasarGucu = 1;
    float MaxSilahHizGucu = 1;
    // The refused prices: each of those items is not for sale, the rest of the tables stands.
    std::vector<PriceProblem> priceProblems;

    int FloorTypeCount() const { return static_cast<int>(katlarGucPara.size()); }
    int WeaponCount() const { return static_cast<int>(silahlarGucPara.size()); }

    std::optional<float> AddFloorPrice(int floorCount) const;
    std::optional<float> UpgradePrice(int floorType) const;
    std::optional<float> WeaponPrice(int weaponId) const;
    std::optional<float> BonusPrice(int bonusId) const;

    // Nothing (and `error` says why) when the document is not a table set; a refused price only takes its
    // item off sale (`priceProblems`).
    static std::optional<ShopTables> FromJson(const nlohmann::json& json, std::string& error);
    // The shipped tables, with one logged line for each refused price; empty tables (nothing can be bought)
    // when the resource is missing or unreadable.
    static ShopTables LoadShipped();
    // The --check-content check: readable, every price valid, and as long as the floor and weapon resources
    // are many.
    static void Validate(const std::string& file, const nlohmann::json& document,
                         engine::ContentErrors& errors);
    // Number of resources `prefix` + 0, + 1, ... that exist without a gap.
    static int CountResources(const std::string& prefix);
};
