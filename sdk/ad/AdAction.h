#pragma once
#include "sdk/ad/AdType.h"
#include "sdk/bridge/Delegate.h"

namespace sdk::ad {

// A placement's listener: (position number, what happened).
using AdAction = bridge::Delegate<void(int position, AdType type)>;

}  // namespace sdk::ad
