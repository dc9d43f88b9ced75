#pragma once
#include <memory>

#include "sdk/bridge/IBridge.h"

namespace sdk::host {

// The factory of an iOS host binding. This system has none: it answers null, and the iOS hooks of
// every bridge do nothing.
class IosClass {
  public:
    static std::unique_ptr<bridge::IBridge> Create() { return nullptr; }
};

}  // namespace sdk::host
