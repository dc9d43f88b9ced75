#pragma once
#include <vector>

#include "account/currency/PayApp.h"

namespace currency {

// The nine fixed orderings of ten pay apps that the currencies of the regions use.
class PayAppSort {
  public:
    static const std::vector<const PayApp*>& SortA();
    static const std::vector<const PayApp*>& SortB();
    static const std::vector<const PayApp*>& SortC();
    static const std::vector<const PayApp*>& SortD();
    static const std::vector<const PayApp*>& SortE();
    static const std::vector<const PayApp*>& SortF();
    static const std::vector<const PayApp*>& SortG();
    static const std::vector<const PayApp*>& SortH();
    static const std::vector<const PayApp*>& SortI();
    // The ordering of a name "SortA" … "SortI", or nullptr.
    static const std::vector<const PayApp*>* ByName(std::string_view name);
};

}  // namespace currency
