#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The one random source game code draws from, seedable (--seed) so runs can be repeated exactly.
class Random {
  public:
    static void InitState(uint64_t seed);
    // A float in [min, max] (inclusive, as game engines define it).
    static float Range(float min, float max);
    // An int in [min, max) (max exclusive, as game engines define it); min when the range is empty.
    static int Range(int min, int max);
    // A float in [0, 1].
    static float value();
    static std::mt19937_64& engine();
};

}  // namespace engine
