#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace currency {

// A payment app popular in a region, and what the player enters to be paid through it.
class PayApp {
  public:
    static constexpr int32_t TEL = 1;
    static constexpr int32_t EMAIL = 2;
    static constexpr int32_t ACCOUNT = 3;
    static constexpr int32_t CARD_NUMBER = 4;
    static constexpr int32_t COINBASE_ACCOUNT = 5;
    static constexpr int32_t PIX_ACCOUNT = 6;
    static constexpr int32_t TEL_EMAIL = 7;

    PayApp(std::string name, int32_t inputType);

    const std::string& Name() const { return name_; }
    int32_t InputType() const { return inputType_; }
    const std::string& logoUrl() const { return logoUrl_; }
    const std::string& iconUrl() const { return iconUrl_; }
    std::string ToString() const;

    static std::string GetLogoUrl(std::string_view name);
    static std::string GetIconUrl(std::string_view name);
    // Every pay app, in the order they are declared.
    static const std::vector<PayApp>& All();
    static const std::map<std::string, const PayApp*, std::less<>>& PayAppMap();
    // The pay app of that name, or nullptr.
    static const PayApp* NameToPayApp(std::string_view name);

  private:
    std::string name_;
    int32_t inputType_ = 0;
    std::string logoUrl_;
    std::string iconUrl_;
};

}  // namespace currency
