/*
 * Loads the pack catalogue from JSON and matches a coin amount and a written price against it.
 * Load builds the whole list or nothing, and Find then compares each pack through PriceIn, so
 * matching and display can share one price rule. Any currency other than kRoubles is treated as
 * dollars.
 */
#include "server/CoinPacks.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace server {

std::optional<CoinPacks> CoinPacks::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, malformed JSON yields a discarded value, which fails the
    // is_object test below.
    auto doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (!in || !doc.is_object() || !doc.contains("packs") || !doc["packs"].is_array()) {
        error = "cannot read the coin-pack catalogue \"" + path + "\" (an object with a \"packs\" array)";
        return std::nullopt;
    }
    CoinPacks catalogue;
    for (const auto& entry : doc["packs"]) {
        // Types are checked before get is called, relying on left-to-right evaluation. One bad
        // entry rejects the whole catalogue; an empty array is accepted, and Find then matches
        // nothing.
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_number_integer() ||
            !entry.contains("coins") || !entry["coins"].is_number_integer() || !entry.contains("usd") ||
            !entry["usd"].is_number() || entry["coins"].get<std::int64_t>() <= 0 ||
            entry["usd"].get<double>() <= 0.0) {
            error = "\"" + path +
                    "\": every pack needs an integer id, positive integer coins and a positive usd price";
            return std::nullopt;
        }
        catalogue.packs_.push_back(
            Pack{entry["id"].get<int>(), entry["coins"].get<std::int64_t>(), entry["usd"].get<double>()});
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
