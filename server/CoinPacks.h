#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

// The coin packs the payment page sells, read from the pack catalogue: a page is only offered for a pack
// whose coins and price are both in the catalogue, so a changed address cannot buy coins at another price.
class CoinPacks {
  public:
    // The currency code in which the game shows prices in roubles (the dollar price × 100, rounded down).
    static constexpr std::string_view kRoubles = "RUS";

    struct Pack {
        int id = 0;
        std::int64_t coins = 0;
        double usd = 0.0;
    };

    static std::optional<CoinPacks> Load(const std::string& path, std::string& error);

    // The pack giving `coins` whose price in `currency` is `amountText` (as the game writes it), if any.
    std::optional<Pack> Find(std::int64_t coins, std::string_view amountText,
                             std::string_view currency) const;
    const std::vector<Pack>& All() const { return packs_; }

    static double PriceIn(const Pack& pack, std::string_view currency);
    static std::string FormatPrice(double price, std::string_view currency);

  private:
    std::vector<Pack> packs_;
};

}  // namespace server
