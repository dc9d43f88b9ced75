/*
 * Turns the shop's JSON document into price and stat tables and answers price questions from them.
 * Reading has two levels of failure: a malformed list, record or bar scale rejects the whole
 * document, while a bad price only takes its one item off sale and is noted in priceProblems.
 * Refused entries keep their place in the lists, because the position is the id that the price
 * getters look up. LoadShipped and Validate both go through FromJson, so the game and the content
 * check judge prices by the same rules.
 */
#include "meta/ShopTables.h"

#include <cmath>

#include "engine/core/JsonNumber.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

using nlohmann::json;

namespace {

using PriceProblems = std::vector<ShopTables::PriceProblem>;

// Shared lookup for the three record tables. The caller picks the member through a pointer to
// member, and both an index outside the list and a stored kNotForSale come back as nullopt, so
// callers never see the -1.
template <class T>
std::optional<float> At(const std::vector<T>& list, int index, float T::*field) {
    if (index < 0 || index >= static_cast<int>(list.size())) return std::nullopt;
    const float price = list[static_cast<size_t>(index)].*field;
    if (price < 0) return std::nullopt;  // refused when read
    return price;
}

// The price `value` of `item` (nullptr when the entry has none), or kNotForSale with the reason noted.
// `mayBeZero` is for the two entries that are no price of anything sold.
float ReadPrice(const json* value, bool mayBeZero, std::string where, const std::string& item,
                PriceProblems& problems) {
    if (!value && mayBeZero) return ShopTables::kNotForSale;
    // Read as double so the checks see the value before it is narrowed. As a float, 10000000.4
    // would round to 10000000 and pass as a whole number within the limit.
    const std::optional<double> number = value ? engine::JsonNumber::Read<double>(*value) : std::nullopt;
    if (number && *number == std::trunc(*number) && *number <= ShopTables::kMaxPrice &&
        (*number >= 1 || (mayBeZero && *number == 0)))
        return static_cast<float>(*number);
    // Accepted prices convert to float exactly, since kMaxPrice lies below 2^24. A refused one,
    // say 2.5 for weapon 3, is noted as "the price 2.5 is not a whole number from 1 to 10000000;
    // weapon 3 is not for sale".
    const std::string limit = "a whole number from 1 to " + std::to_string(ShopTables::kMaxPrice);
    problems.push_back({std::move(where), (value ? "the price " + value->dump() + " is not " + limit
                                                 : "there is no price (\"para\")") +
                                              "; " + item + " is not for sale"});
    return ShopTables::kNotForSale;
}

// The records of one price table: stat members read as floats (a member left out keeps 0), and the price.
template <class T>
struct TableShape {
    // Key of the list in the document.
    const char* name;
    // JSON member names paired with the record fields they fill.
    std::vector<std::pair<const char*, float T::*>> stats;
    float T::*price;
    // Describes the entry at an index, for the message about a refused price.
    std::string (*item)(size_t index);
    // Whether entry 0 may cost 0 or have no price at all without a problem being noted.
    bool firstMayBeZero;
};

// Appends one record per list entry, so a record's index in `out` equals its index in the
// document. Returns false with `error` set at the first entry that is not an object or has an
// unreadable stat; entries before it are already in `out`, so the caller must drop the tables
// then.
template <class T>
bool ReadList(const json& document, const TableShape<T>& shape, std::vector<T>& out, PriceProblems& problems,
              std::string& error) {
    auto it = document.find(shape.name);
    if (it == document.end() || !it->is_array())
        return error = std::string(shape.name) + " must be a list", false;
    for (size_t i = 0; i < it->size(); ++i) {
        const json& item = (*it)[i];
        const std::string where = "/" + std::string(shape.name) + "/" + std::to_string(i);
        T record;
        bool ok = item.is_object();
        // Once `ok` is false it stays false: the remaining stats are skipped as nullopt, and a
        // non-object entry is never searched for members.
        for (auto& [member, field] : shape.stats) {
            const std::optional<float> stat =
                ok ? engine::JsonNumber::Member(item, member, 0.0f) : std::nullopt;
            ok = stat.has_value();
            if (ok) record.*field = *stat;
        }
        if (!ok) return error = where + " is not a record of numbers", false;
        auto price = item.find("para");
        record.*shape.price =
            ReadPrice(price == item.end() ? nullptr : &*price, i == 0 && shape.firstMayBeZero,
                      where + "/para", shape.item(i), problems);
        // Added even when the price was refused. Skipping it would shift each later entry to a
        // lower id.
        out.push_back(record);
    }
    return true;
}

// An absent scale leaves `out` at its default, while one that is present but not a number above 0
// fails the whole document.
bool ReadScale(const json& document, const char* name, float& out, std::string& error) {
    auto it = document.find(name);
    if (it == document.end()) return true;
    const std::optional<float> scale = engine::JsonNumber::Read<float>(*it);
    if (!scale || *scale <= 0) return error = std::string(name) + " must be a number above 0", false;
    out = *scale;
    return true;
}

const TableShape<KatlarShopModel> kFloorTypes{
    "katlarGucPara",
    {{"guc", &KatlarShopModel::guc}},
    &KatlarShopModel::para,
    [](size_t i) { return "an upgrade to floor type " + std::to_string(i); },
    true};
const TableShape<SilahlarShopModel> kWeapons{
    "silahlarGucPara",
    {{"hiz", &SilahlarShopModel::hiz}, {"guc", &SilahlarShopModel::guc}},
    &SilahlarShopModel::para,
    [](size_t i) { return "weapon " + std::to_string(i); },
    false};
const TableShape<BonuslarShopModel> kBonuses{
    "bonuslarGucPara",
    {{"zaman", &BonuslarShopModel::zaman}, {"guc", &BonuslarShopModel::guc}},
    &BonuslarShopModel::para,
    [](size_t i) { return "bonus " + std::to_string(i); },
    false};

}  // namespace

// Indexed by the floors already standing: a tower of 2 floors asks for entry 2, the price of its
// third. A count past the end of the list has no price.
std::optional<float> ShopTables::AddFloorPrice(int floorCount) const {
    if (floorCount < 0 || floorCount >= static_cast<int>(katlarEklemePara.size())) return std::nullopt;
    const int price = katlarEklemePara[static_cast<size_t>(floorCount)];
    if (price < 0) return std::nullopt;  // refused when read
    return static_cast<float>(price);
}

// `floorType` is the type being upgraded to, not the one the floor has now.
std::optional<float> ShopTables::UpgradePrice(int floorType) const {
    return At(katlarGucPara, floorType, &KatlarShopModel::para);
}

std::optional<float> ShopTables::WeaponPrice(int weaponId) const {
    return At(silahlarGucPara, weaponId, &SilahlarShopModel::para);
}

std::optional<float> ShopTables::BonusPrice(int bonusId) const {
    return At(bonuslarGucPara, bonusId, &BonuslarShopModel::para);
}

std::optional<ShopTables> ShopTables::FromJson(const json& document, std::string& error) {
    if (!document.is_object()) return error = "the shop tables must be a JSON object", std::nullopt;
    ShopTables tables;
    auto adding = document.find("katlarEklemePara");
    if (adding == document.end() || !adding->is_array())
        return error = "katlarEklemePara must be a list", std::nullopt;
    // kNotForSale is -1 and survives the cast to int unchanged, so AddFloorPrice can still
    // recognise a refused entry by its sign.
    for (size_t count = 0; count < adding->size(); ++count)
        tables.katlarEklemePara.push_back(static_cast<int>(ReadPrice(
            &(*adding)[count], count == 0, "/katlarEklemePara/" + std::to_string(count),
            "adding a floor to a tower of " + std::to_string(count) + " floors", tables.priceProblems)));
    // The chain stops at the first failure, so `error` names that one alone. Refused prices do not
    // stop it and gather in one list, in reading order.
    if (!ReadList(document, kFloorTypes, tables.katlarGucPara, tables.priceProblems, error) ||
        !ReadList(document, kWeapons, tables.silahlarGucPara, tables.priceProblems, error) ||
        !ReadList(document, kBonuses, tables.bonuslarGucPara, tables.priceProblems, error) ||
        !ReadScale(document, "MaxKatGucu", tables.MaxKatGucu, error) ||
        !ReadScale(document, "MaxSilahHasarGucu", tables.MaxSilahHasarGucu, error) ||
        !ReadScale(document, "MaxSilahHizGucu", tables.MaxSilahHizGucu, error))
        return std::nullopt;
    return tables;
}

ShopTables ShopTables::LoadShipped() {
    auto text = engine::Resources::LoadText(kResource);
    if (!text) {
        engine::Log::Error(std::string("ShopTables: there is no resource \"") + kResource +
                           "\"; nothing can be bought");
        return {};
    }
    // With exceptions turned off, a syntax error yields a discarded value. The preset `error` text
    // covers that case; FromJson replaces it when it fails itself.
    json document = json::parse(*text, nullptr, false);
    std::string error = "not valid JSON";
    auto tables = document.is_discarded() ? std::nullopt : FromJson(document, error);
    if (!tables) {
        engine::Log::Error(std::string("ShopTables: \"") + kResource + "\" is unreadable (" + error +
                           "); nothing can be bought");
        return {};
    }
    for (const PriceProblem& problem : tables->priceProblems)
        engine::Log::Error(std::string("ShopTables: \"") + kResource + "\" " + problem.where + ": " +
                           problem.message);
    return *tables;
}

// Counting stops at the first missing number: with 0, 1 and 3 present the result is 2.
int ShopTables::CountResources(const std::string& prefix) {
    int count = 0;
    while (engine::Resources::Exists(prefix + std::to_string(count))) ++count;
    return count;
}

void ShopTables::Validate(const std::string& file, const json& document, engine::ContentErrors& errors) {
    std::string error;
    auto tables = FromJson(document, error);
    if (!tables) {
        errors.Add(file, error);
        return;
    }
    for (const PriceProblem& problem : tables->priceProblems)
        errors.Add(file + ": " + problem.where, problem.message);
    // The resource count is compared with the table length, which still includes refused entries,
    // so a bad price does not also show up as a length mismatch.
    const int floors = CountResources("katlar/kat");
    const int weapons = CountResources("silahlar/silah");
    if (tables->FloorTypeCount() != floors)
        errors.Add(file + ": /katlarGucPara", std::to_string(tables->FloorTypeCount()) +
                                                  " entries, but there are " + std::to_string(floors) +
                                                  " floor resources katlar/kat0..");
    if (tables->WeaponCount() != weapons)
        errors.Add(file + ": /silahlarGucPara", std::to_string(tables->WeaponCount()) +
                                                    " entries, but there are " + std::to_string(weapons) +
                                                    " weapon resources silahlar/silah0..");
    if (static_cast<int>(tables->bonuslarGucPara.size()) != kBonusCount)
        errors.Add(file + ": /bonuslarGucPara", "needs one entry for each of the 4 bonuses");
    // Counts 1 to 5 can add a floor; index 0 is never asked for a price but keeps the indexing plain.
    if (tables->katlarEklemePara.size() < 6)
        errors.Add(file + ": /katlarEklemePara", "needs entries for the floor counts 0 to 5");
}
