/*
 * Supplies the regional orderings of payment apps as lists of pointers into the PayApp catalogue.
 * Each list is resolved from names once, on the first call of its getter, and then shared by
 * reference. ByName connects the ordering name carried by a currency to the matching getter, so a
 * new ordering needs both a getter and a row in that table.
 */
#include "account/currency/PayAppSort.h"

#include <initializer_list>

namespace currency {
namespace {
// Turns names into catalogue pointers in the given order. A name missing from PayApp::All would
// put a null pointer in the list, so spelling and case must match the catalogue exactly.
std::vector<const PayApp*> Order(std::initializer_list<const char*> names) {
    std::vector<const PayApp*> apps;
    for (const char* name : names) apps.push_back(PayApp::NameToPayApp(name));
    return apps;
}
}  // namespace

// The function-local static makes the name lookups run once; later calls return the same vector.
// The other getters work the same way.
const std::vector<const PayApp*>& PayAppSort::SortA() {
    static const auto s = Order({"PayPal", "CashApp", "Paytm", "Tez", "Coinbase", "BancoInter", "Nubank",
                                 "LinePay", "Alipay", "Sberbank"});
    return s;
}
const std::vector<const PayApp*>& PayAppSort::SortB() {
    static const auto s = Order({"PromptPay", "PayPal", "TrueMoney", "LinePay", "AirPay", "MBBank", "Alipay",
                                 "Paysbuy", "MoMo", "Messenger"});
    return s;
}
const std::vector<const PayApp*>& PayAppSort::SortC() {
    static const auto s = Order({"PayPal", "gopay", "OVO", "ATMBCA", "XLTunai", "smartfren", "Shopeepay",
                                 "AIfamart", "TrueMoney", "Kredivo"});
    return s;
}
// Holds the same apps as SortA in another order, except that Messenger takes the place of Paytm.
const std::vector<const PayApp*>& PayAppSort::SortD() {
    static const auto s = Order({"Nubank", "Messenger", "BancoInter", "PayPal", "LinePay", "Coinbase",
                                 "Alipay", "Sberbank", "Tez", "CashApp"});
    return s;
}
// YooMoney is the one app here that asks for a phone number; the others take an account.
const std::vector<const PayApp*>& PayAppSort::SortE() {
    static const auto s = Order({"Sberbank", "YooMoney", "QIWI", "WebMoney", "PayPal", "Messenger", "Alipay",
                                 "BancoInter", "Coinbase", "LinePay"});
    return s;
}
const std::vector<const PayApp*>& PayAppSort::SortF() {
    static const auto s = Order({"OVO", "DANA", "Shopeepay", "PayPal", "gopay", "DOKUWallet", "WaliPay",
                                 "iPay88", "smartfren", "Alipay"});
    return s;
}
const std::vector<const PayApp*>& PayAppSort::SortG() {
    static const auto s = Order({"GRABPAY", "GCASH", "PayPal", "Alipay", "PAYMAYA", "DragonPay", "ATMBCA",
                                 "XLTunai", "smartfren", "Shopeepay"});
    return s;
}
const std::vector<const PayApp*>& PayAppSort::SortH() {
    static const auto s = Order({"PayPal", "PayPay", "LinePay", "RakutenPay", "Alipay", "TrueMoney",
                                 "Paysbuy", "XLTunai", "BluePay", "ATMBCA"});
    return s;
}
// PIX has an input type of its own, PIX_ACCOUNT, while the other nine use ACCOUNT.
const std::vector<const PayApp*>& PayAppSort::SortI() {
    static const auto s = Order({"Nubank", "PIX", "Boleto", "PagSeguro", "RecargaPay", "PayPal", "LinePay",
                                 "Alipay", "Coinbase", "Tez"});
    return s;
}

const std::vector<const PayApp*>* PayAppSort::ByName(std::string_view name) {
    using Getter = const std::vector<const PayApp*>& (*)();
    // Stores getters rather than lists, so looking up one name does not build the other orderings.
    static const std::pair<const char*, Getter> kSorts[] = {
        {"SortA", SortA}, {"SortB", SortB}, {"SortC", SortC}, {"SortD", SortD}, {"SortE", SortE},
        {"SortF", SortF}, {"SortG", SortG}, {"SortH", SortH}, {"SortI", SortI}};
    // Compares text, not pointers, because `name` is a string_view. The address returned stays
    // valid, as it belongs to the getter's static vector.
    for (const auto& [sortName, get] : kSorts)
        if (name == sortName) return &get();
    return nullptr;
}

}  // namespace currency
