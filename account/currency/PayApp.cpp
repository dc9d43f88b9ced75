/*
 * Keeps the fixed catalogue of payment apps, each with the kind of input it asks for and icon
 * addresses derived from its name. The list is built on first use and never changes afterwards,
 * and the name map points into it, so pointers handed out by NameToPayApp stay valid and can be
 * compared by address.
 */
#include "account/currency/PayApp.h"

namespace currency {

// The addresses are built from the member name_, not the parameter, which has been moved from by
// then; this relies on name_ being declared before both of them.
PayApp::PayApp(std::string name, int32_t inputType)
    : name_(std::move(name)),
      inputType_(inputType),
      logoUrl_(GetLogoUrl(name_)),
      iconUrl_(GetIconUrl(name_)) {}

std::string PayApp::ToString() const {
    return name_ + "," + std::to_string(inputType_);
}

std::string PayApp::GetLogoUrl(std::string_view name) {
    return "ui://SRedeemUI/logo_" + std::string(name);
}

std::string PayApp::GetIconUrl(std::string_view name) {
    return "ui://SRedeemUI/icon_" + std::string(name);
}

const std::vector<PayApp>& PayApp::All() {
    static const std::vector<PayApp> all = [] {
        std::vector<PayApp> apps;
        // Appends a run of apps sharing one input type; a type may come up in several runs,
        // because the list keeps declaration order.
        auto add = [&apps](int32_t type, std::initializer_list<const char*> names) {
            for (const char* name : names) apps.emplace_back(name, type);
        };
        add(TEL, {"DANA", "OVO", "GCASH", "PAYMAYA", "GRABPAY", "COINS", "Easypaisa", "Jazzcash", "YooMoney",
                  "MobileCarriersBalance"});
        add(ACCOUNT, {"Messenger", "CashApp", "Tez",    "PayPal",   "Coinbase",  "BancoInter",
                      "Nubank",    "LinePay", "Alipay", "Sberbank", "PromptPay", "TrueMoney",
                      "AirPay",    "Paysbuy", "gopay",  "XLTunai",  "smartfren", "Shopeepay",
                      "AIfamart",  "Kredivo", "MBBank", "MoMo",     "ATMBCA",    "BitCoins"});
        add(EMAIL, {"PAGBANK"});
        add(ACCOUNT, {"PagSeguro"});
        add(PIX_ACCOUNT, {"PIX"});
        add(ACCOUNT, {"Amazon", "BluePay", "Boleto", "DOKUWallet", "DragonPay", "iPay88", "Paytm",
                      "RecargaPay", "WaliPay", "QIWI", "WebMoney", "PayPay", "RakutenPay"});
        add(TEL_EMAIL, {"Lazada"});
        return apps;
    }();
    return all;
}

const std::map<std::string, const PayApp*, std::less<>>& PayApp::PayAppMap() {
    static const auto map = [] {
        std::map<std::string, const PayApp*, std::less<>> byName;
        // A repeated name would leave the map pointing at the later entry.
        for (const PayApp& app : All()) byName[app.Name()] = &app;
        return byName;
    }();
    return map;
}

// The match is exact, including case: "gopay" is found, "GoPay" is not.
const PayApp* PayApp::NameToPayApp(std::string_view name) {
    auto it = PayAppMap().find(name);
    return it == PayAppMap().end() ? nullptr : it->second;
}

}  // namespace currency
