#pragma once
#include <cstdint>

namespace sdk::ad {

// What happened to an advert, as told to a placement's listeners.
enum class AdType : int32_t { AdShow = 0, AdReward = 1, AdClose = 2, AdFail = 3, AdClick = 4 };

}  // namespace sdk::ad
