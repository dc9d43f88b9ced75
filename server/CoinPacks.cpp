#include "server/CoinPacks.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/JsonNumber.h"

namespace server {
namespace {

// The member `name` of `entry` when it is written as a whole number that T holds.
template <class T>
std::optional<T> Whole(const nlohmann::json& entry, const char* name) {
    if (!entry.is_object()) return std::nullopt;
    auto it = entry.find(name);
    if (it == entry.end() || !it->is_number_integer()) return std::nullopt;
    return engine::JsonNumber::Read<T>(*it);
}

}  // namespace

std::optional<CoinPacks> CoinPacks::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (!in || !doc.is_object() || !doc.contains("packs") || !doc["packs"].is_array()) {
        error = "cannot read the coin-pack catalogue \"" + path + "\" (an object with a \"packs\" array)";
        return std::nullopt;
    }
    CoinPacks catalogue;
    for (const auto& entry : doc["packs"]) {
        // Whole numbers written as such, within their types: an id of 2^32 + 21 is not pack 21.
        const std::optional<int> id = Whole<int>(entry, "id");
        const std::optional<std::int64_t> coins = Whole<std::int64_t>(entry, "coins");
        // No price, or one that is no finite double, reads as 0 and is refused below.
        const double usd = engine::JsonNumber::Member<double>(entry, "usd", 0.0).value_or(0.0);
        if (!id || !coins || *coins <= 0 || !(usd > 0.0)) {
            error = "\"" + path +
                    "\": every pack needs an integer id, positive integer coins and a positive usd price";
            return std::nullopt;
        }
        catalogue.packs_.push_back(Pack{*id, *coins, usd});
    }
    return catalogue;
}

double CoinPacks::PriceIn(const Pack& pack, std::string_view currency) {
    // The small addition keeps binary rounding from losing a rouble: 4.99 gives about 49900.001,
    // then 499.00001, and rounds down to 499.
    if (currency == kRoubles) return std::floor((pack.usd * 10000.0 + 0.001) * 0.01);
    return pack.usd;
}

std::string CoinPacks::FormatPrice(double price, std::string_view currency) {
    char text[64];
    if (currency == kRoubles) {
        std::snprintf(text, sizeof text, "%.0f \u20BD", price);
    } else {
        std::snprintf(text, sizeof text, "$%.2f", price);
    }
    return text;
}

std::optional<CoinPacks::Pack> CoinPacks::Find(std::int64_t coins, std::string_view amountText,
                                               std::string_view currency) const {
    // The game writes the price in the device's number format, so a decimal comma is read as a point.
    std::string normalised(amountText);
    for (char& c : normalised) {
        if (c == ',') c = '.';
    }
    double amount = 0.0;
    auto [end, error] = std::from_chars(normalised.data(), normalised.data() + normalised.size(), amount);
    // The whole text must be a number: "4,99" is read as 4.99, but "1,234.56" becomes "1.234.56",
    // stops at the second point and is refused.
    if (normalised.empty() || error != std::errc{} || end != normalised.data() + normalised.size())
        return std::nullopt;
    for (const Pack& pack : packs_) {
        // Prices are doubles, so they are compared within half a cent instead of exactly.
        if (pack.coins == coins && std::fabs(PriceIn(pack, currency) - amount) < 0.005) return pack;
    }
    return std::nullopt;
}

}  // namespace server
