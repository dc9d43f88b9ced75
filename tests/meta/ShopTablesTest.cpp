/*
 * Checks the shop's price tables as shipped, written by hand, and damaged on purpose.
 * ShopTables::Validate collects the problems of a document, while FromJson builds tables whose
 * price getters return nothing for an item that cannot be bought. LoadShipped takes the document
 * from the content root and logs the refused prices. Many tests take a copy from Shipped(), break
 * one or more entries, and compare what these paths make of it.
 */
#include <gtest/gtest.h>

#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "meta/ShopTables.h"
#include "support/TempContentRoot.h"

using nlohmann::json;

namespace {

// Parses a new copy on each call, so a test can change it freely. If the resource is missing, the
// check fails and an empty object is parsed in its place.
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
    // Ties the table lengths to the resources: a floor or weapon added without a price row, or a
    // row without its resource, fails here.
    EXPECT_EQ(tables.FloorTypeCount(), ShopTables::CountResources("katlar/kat"));
    EXPECT_EQ(tables.WeaponCount(), ShopTables::CountResources("silahlar/silah"));
    // Starts at 1, because the price at 0 belongs to the first floor, which may be free.
    for (int count = 1; count <= 5; ++count) EXPECT_TRUE(tables.AddFloorPrice(count).has_value()) << count;
}

TEST(ShopTablesTest, TablesThatDisagreeWithTheResourcesAreReportedOnePerTable) {
    json document = Shipped();
    // Each of the four tables gets one kind of damage: last row removed, a row too many, first row
    // removed, and a list cut to two entries. A wrong length counts once per table, hence four
    // errors.
    document["katlarGucPara"].erase(document["katlarGucPara"].size() - 1);
    document["silahlarGucPara"].push_back({{"hiz", 1}, {"guc", 1}, {"para", 1}});
    document["bonuslarGucPara"].erase(0);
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
    // The index is the number of floors already there. A 0 is accepted as a price at index 0 but
    // not at index 1, and index 3 lies past the end of the list.
    EXPECT_EQ(tables->AddFloorPrice(0), 0.0f) << "the first floor of an empty tower may be free";
    EXPECT_EQ(tables->AddFloorPrice(2), 500.0f);
    EXPECT_FALSE(tables->AddFloorPrice(1).has_value()) << "0 is no price";
    EXPECT_FALSE(tables->AddFloorPrice(3).has_value());
    EXPECT_FALSE(tables->UpgradePrice(0).has_value()) << "a missing price means the item cannot be bought";
    EXPECT_FALSE(tables->UpgradePrice(1).has_value());
    EXPECT_EQ(tables->WeaponPrice(0), 50.0f);
    EXPECT_FALSE(tables->WeaponPrice(-1).has_value());
    EXPECT_FALSE(tables->BonusPrice(0).has_value());

    // These are refused as a whole: a list at the top level, an object in place of a list, text in
    // place of a number, a number too large for a float, and a MaxKatGucu of 0.
    for (const char* broken : {R"([1,2])", R"({"katlarEklemePara":{}})",
                               R"({"katlarEklemePara":[],"katlarGucPara":[{"guc":"x"}]})",
                               R"({"katlarEklemePara":[],"katlarGucPara":[{"guc":1e300}]})",
                               R"({"katlarEklemePara":[],"katlarGucPara":[],"silahlarGucPara":[],
                                   "bonuslarGucPara":[],"MaxKatGucu":0})"}) {
        // Cleared in each round, so a message from the document before cannot satisfy the check
        // below.
        error.clear();
        EXPECT_FALSE(ShopTables::FromJson(json::parse(broken), error).has_value()) << broken;
        EXPECT_FALSE(error.empty()) << broken;
    }
}

// Each bad price takes its one item off sale, and the check names the file and the entry.
TEST(ShopTablesTest, APriceThatIsNotAWholeNumberInRangeIsReportedAndNotForSale) {
    // Pairs the JSON position of one price with the getter and id that read that same price, so
    // one loop can cover all four tables.
    struct Place {
        json::json_pointer pointer;
        std::optional<float> (ShopTables::*price)(int) const;
        int id;
    };
    const Place places[] = {{json::json_pointer("/katlarEklemePara/2"), &ShopTables::AddFloorPrice, 2},
                            {json::json_pointer("/katlarGucPara/1/para"), &ShopTables::UpgradePrice, 1},
                            {json::json_pointer("/silahlarGucPara/3/para"), &ShopTables::WeaponPrice, 3},
                            {json::json_pointer("/bonuslarGucPara/0/para"), &ShopTables::BonusPrice, 0}};
    // Covers a negative number, zero, a fraction, text, null and numbers that are too large.
    // 10000001 is just one above the limit, and 4294967046 would become -250 if it were cut to a
    // signed 32-bit int.
    const json badValues[] = {-1000, 0, 2.5, 4294967046u, 1e300, 10000001, "90", nullptr};
    for (const Place& place : places) {
        for (const json& bad : badValues) {
            json document = Shipped();
            document[place.pointer] = bad;
            std::string error;
            auto tables = ShopTables::FromJson(document, error);
            // A bad price does not make the document broken: the tables still load, unlike with a
            // bad "guc" in the test above.
            ASSERT_TRUE(tables.has_value()) << error;
            EXPECT_FALSE(((*tables).*place.price)(place.id).has_value()) << place.pointer << " = " << bad;
            // The other items of the tables stay for sale.
            EXPECT_TRUE(tables->WeaponPrice(1).has_value());

            engine::ContentErrors errors;
            errors.SetQuiet(true);
            ShopTables::Validate("ShopTables.json", document, errors);
            ASSERT_EQ(errors.size(), 1u) << place.pointer << " = " << bad;
            // The place is the file name given to Validate, followed by the JSON pointer of the
            // entry.
            EXPECT_EQ(errors.entries()[0].where, "ShopTables.json: " + place.pointer.to_string());
            EXPECT_NE(errors.entries()[0].message.find("is not for sale"), std::string::npos);
        }
    }
    json document = Shipped();
    // A price that is absent has its own message, but the reported place still names the member
    // that should be there.
    document["silahlarGucPara"][3].erase("para");
    engine::ContentErrors errors;
    errors.SetQuiet(true);
    ShopTables::Validate("ShopTables.json", document, errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.entries()[0].where, "ShopTables.json: /silahlarGucPara/3/para");
    EXPECT_EQ(errors.entries()[0].message, "there is no price (\"para\"); weapon 3 is not for sale");

    document = Shipped();
    document["silahlarGucPara"][3]["para"] = ShopTables::kMaxPrice;
    std::string error;
    // The limit itself is allowed. A float holds 10000000 exactly, so comparing for equality
    // works.
    EXPECT_EQ(ShopTables::FromJson(document, error)->WeaponPrice(3), 10000000.0f)
        << "the largest price is sold";
}

TEST(ShopTablesTest, TheShopLogsOneLineForEachRefusedPriceItLoads) {
    json document = Shipped();
    document["bonuslarGucPara"][0]["para"] = -1000;
    document["silahlarGucPara"][2]["para"] = 4294967046u;
    engine::LogCapture log;
    ShopTables tables;
    {
        // The changed document is visible while this root exists, so the load happens inside the
        // block and the tables are declared outside it.
        testsupport::TempContentRoot content;
        content.WriteResource("shop/ShopTables.json", document.dump());
        tables = ShopTables::LoadShipped();
    }

    EXPECT_FALSE(tables.BonusPrice(0).has_value());
    EXPECT_FALSE(tables.WeaponPrice(2).has_value());
    EXPECT_TRUE(tables.BonusPrice(1).has_value());
    // Two damaged prices give two lines, which also shows that the untouched prices log nothing.
    EXPECT_EQ(log.Count("is not for sale"), 2) << log.Text();
    EXPECT_EQ(log.Count("/bonuslarGucPara/0/para: the price -1000 is not a whole number from 1 to 10000000; "
                        "bonus 0 is not for sale"),
              1)
        << log.Text();
    EXPECT_EQ(log.Count("/silahlarGucPara/2/para: the price 4294967046"), 1) << log.Text();
}

}  // namespace
