/*
 * Turns the shop's JSON document into typed price tables and answers price questions from them.
 * FromJson is the one parser: LoadShipped gives it the bundled resource at run time and falls back
 * to empty tables, while Validate gives it a document to check and adds length checks that
 * LoadShipped does not make. The price lookups check their index, so a short or empty table yields
 * no price instead of a bad read.
 */
#include "meta/ShopTables.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

using nlohmann::json;

namespace {

// The member pointer picks which float is read, so one bounds check serves all three record
// tables. With 3 entries, index 2 gives a value, while 3 and -1 give nothing.
template <class T>
std::optional<float> At(const std::vector<T>& list, int index, float T::*field) {
    if (index < 0 || index >= static_cast<int>(list.size())) return std::nullopt;
    return list[static_cast<size_t>(index)].*field;
}

// False means the member is present but not a number, which covers a quoted "50" and a JSON null.
// An absent member leaves `out` as the caller initialised it.
bool ReadFloat(const json& record, const char* name, float& out) {
    auto it = record.find(name);
    if (it == record.end()) return true;  // a missing member reads as 0
    if (!it->is_number()) return false;
    out = it->get<float>();
    return true;
}

// Reads a list of records whose members are all floats.
template <class T>
bool ReadList(const json& document, const char* name, std::vector<std::pair<const char*, float T::*>> fields,
              std::vector<T>& out, std::string& error) {
    auto it = document.find(name);
    // The comma expression stores the message first and then returns false.
    if (it == document.end() || !it->is_array()) return error = std::string(name) + " must be a list", false;
    for (size_t i = 0; i < it->size(); ++i) {
        const json& item = (*it)[i];
        T record;
        bool ok = item.is_object();
        // Once `ok` is false the && skips the remaining reads, so an item that is not an object is
        // never searched for members.
        for (auto& [member, field] : fields) ok = ok && ReadFloat(item, member, record.*field);
        if (!ok)
            return error = std::string(name) + "[" + std::to_string(i) + "] is not a record of numbers",
                   false;
        // Records keep the order of the document, because their position is the id that the price
        // lookups use.
        out.push_back(record);
    }
    return true;
}

// An absent scale keeps the struct's default of 1. Zero and negative values are refused because a
// scale is the value at which a bar is full.
bool ReadScale(const json& document, const char* name, float& out, std::string& error) {
    auto it = document.find(name);
    if (it == document.end()) return true;
    if (!it->is_number() || it->get<float>() <= 0)
        return error = std::string(name) + " must be a number above 0", false;
    out = it->get<float>();
    return true;
}

}  // namespace

// The index is the number of floors already standing: with 2 floors, entry 2 is the price of the
// third. A count at or past the end of the list has no price.
std::optional<float> ShopTables::AddFloorPrice(int floorCount) const {
    if (floorCount < 0 || floorCount >= static_cast<int>(katlarEklemePara.size())) return std::nullopt;
    return static_cast<float>(katlarEklemePara[static_cast<size_t>(floorCount)]);
}

std::optional<float> ShopTables::UpgradePrice(int floorType) const {
    return At(katlarGucPara, floorType, &KatlarShopModel::para);
}

std::optional<float> ShopTables::WeaponPrice(int weaponId) const {
    return At(silahlarGucPara, weaponId, &SilahlarShopModel::para);
}

std::optional<float> ShopTables::BonusPrice(int bonusId) const {
    return At(bonuslarGucPara, bonusId, &BonuslarShopModel::para);
}

// Fills a local table set and returns it only when every part was read, so a caller never gets a
// half-filled one. The four lists are required, the three scales are optional.
std::optional<ShopTables> ShopTables::FromJson(const json& document, std::string& error) {
    if (!document.is_object()) return error = "the shop tables must be a JSON object", std::nullopt;
    ShopTables tables;
    auto adding = document.find("katlarEklemePara");
    if (adding == document.end() || !adding->is_array())
        return error = "katlarEklemePara must be a list", std::nullopt;
    for (const json& price : *adding) {
        // A price written as 100.0 is refused too, since the JSON library stores it as a
        // floating-point number.
        if (!price.is_number_integer())
            return error = "katlarEklemePara must hold whole numbers", std::nullopt;
        tables.katlarEklemePara.push_back(price.get<int>());
    }
    // The || chain reads in order and stops at the first failure, so `error` describes that one
    // problem.
    if (!ReadList<KatlarShopModel>(document, "katlarGucPara",
                                   {{"guc", &KatlarShopModel::guc}, {"para", &KatlarShopModel::para}},
                                   tables.katlarGucPara, error) ||
        !ReadList<SilahlarShopModel>(document, "silahlarGucPara",
                                     {{"hiz", &SilahlarShopModel::hiz},
                                      {"guc", &SilahlarShopModel::guc},
                                      {"para", &SilahlarShopModel::para}},
                                     tables.silahlarGucPara, error) ||
        !ReadList<BonuslarShopModel>(document, "bonuslarGucPara",
                                     {{"para", &BonuslarShopModel::para},
                                      {"zaman", &BonuslarShopModel::zaman},
                                      {"guc", &BonuslarShopModel::guc}},
                                     tables.bonuslarGucPara, error) ||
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
    // With exceptions turned off, malformed text comes back as a discarded value. The preset
    // `error` covers that case; when FromJson fails it replaces the text with its own.
    json document = json::parse(*text, nullptr, false);
    std::string error = "not valid JSON";
    auto tables = document.is_discarded() ? std::nullopt : FromJson(document, error);
    if (!tables) {
        engine::Log::Error(std::string("ShopTables: \"") + kResource + "\" is unreadable (" + error +
                           "); nothing can be bought");
        return {};
    }
    return *tables;
}

// Stops at the first missing number: with 0, 1 and 3 present the result is 2.
int ShopTables::CountResources(const std::string& prefix) {
    int count = 0;
    while (engine::Resources::Exists(prefix + std::to_string(count))) ++count;
    return count;
}

// A document that cannot be read is reported alone, since the length checks need parsed tables.
// After that each mismatch is added separately, so one run can report several.
void ShopTables::Validate(const std::string& file, const json& document, engine::ContentErrors& errors) {
    std::string error;
    auto tables = FromJson(document, error);
    if (!tables) {
        errors.Add(file, error);
        return;
    }
    const int floors = CountResources("katlar/kat");
    const int weapons = CountResources("silahlar/silah");
    // Too many entries are reported as well as too few, because the same id indexes the table and
    // completes the resource name.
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
