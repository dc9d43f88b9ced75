/*
 * Checks the shop's price tables against the floor and weapon resources, and how the parser treats
 * short and malformed documents. One test takes the shipped JSON as it is, the next damages a copy
 * of it, and the last parses small inline documents.
 */
#include <gtest/gtest.h>

#include "engine/core/ContentError.h"
#include "engine/core/Resources.h"
#include "meta/ShopTables.h"

using nlohmann::json;

namespace {

// Falls back to an empty object when the resource does not load, so the failed expectation is
// reported and the parser is not handed empty text.
json Shipped() {
    auto text = engine::Resources::LoadText(ShopTables::kResource);
    EXPECT_TRUE(text.has_value());
    return json::parse(text.value_or("{}"));
}

TEST(ShopTablesTest, ShippedTablesMatchTheFloorAndWeaponResources) {
    engine::ContentErrors errors;
    errors.SetQuiet(true);
    ShopTables::Validate("ShopTables.json", Shipped(), errors);
    EXPECT_TRUE(errors.empty());
    ShopTables tables = ShopTables::LoadShipped();
    EXPECT_EQ(tables.FloorTypeCount(), ShopTables::CountResources("katlar/kat"));
    EXPECT_EQ(tables.WeaponCount(), ShopTables::CountResources("silahlar/silah"));
    for (int count = 1; count <= 5; ++count) EXPECT_TRUE(tables.AddFloorPrice(count).has_value()) << count;
}

TEST(ShopTablesTest, TablesThatDisagreeWithTheResourcesAreReportedOnePerTable) {
    json document = Shipped();
    document["katlarGucPara"].erase(document["katlarGucPara"].size() - 1);
    document["silahlarGucPara"].push_back({{"hiz", 1}, {"guc", 1}, {"para", 1}});
    document["bonuslarGucPara"].erase(0);
    // The two numbers become a JSON array, so counts from 2 up have lost their price.
    document["katlarEklemePara"] = {0, 100};
    engine::ContentErrors errors;
    errors.SetQuiet(true);
    ShopTables::Validate("ShopTables.json", document, errors);
    EXPECT_EQ(errors.size(), 4u);
}

TEST(ShopTablesTest, MissingEntriesMeanNotForSaleAndBrokenDocumentsAreRefused) {
    std::string error;
    auto tables =
        ShopTables::FromJson(json::parse(R"({"katlarEklemePara":[0,0,500],"katlarGucPara":[{"guc":100}],
        "silahlarGucPara":[{"para":50}],"bonuslarGucPara":[]})"),
                             error);
    ASSERT_TRUE(tables.has_value()) << error;
    // The count is the index itself: 2 reads the third entry, 500, and 3 is past the end.
    EXPECT_EQ(tables->AddFloorPrice(2), 500.0f);
    EXPECT_FALSE(tables->AddFloorPrice(3).has_value());
    EXPECT_EQ(tables->UpgradePrice(0), 0.0f) << "a missing member reads as 0";
    EXPECT_FALSE(tables->UpgradePrice(1).has_value());
    EXPECT_FALSE(tables->WeaponPrice(-1).has_value());
    EXPECT_FALSE(tables->BonusPrice(0).has_value());

    // The first has an array as its root, the next two hold text where a number belongs, and the
    // last has its four tables but a MaxKatGucu of 0.
    for (const char* broken : {R"([1,2])", R"({"katlarEklemePara":[0,"a"]})",
                               R"({"katlarEklemePara":[],"katlarGucPara":[{"guc":"x"}]})",
                               R"({"katlarEklemePara":[],"katlarGucPara":[],"silahlarGucPara":[],
                                   "bonuslarGucPara":[],"MaxKatGucu":0})"}) {
        // Cleared so that the message of the round before cannot pass for this one's.
        error.clear();
        EXPECT_FALSE(ShopTables::FromJson(json::parse(broken), error).has_value()) << broken;
        EXPECT_FALSE(error.empty()) << broken;
    }
}

}  // namespace
