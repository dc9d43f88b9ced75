#include "engine/core/Random.h"

namespace engine {
namespace {
std::mt19937_64& Source() {
    static std::mt19937_64 source(0x5eed);
    return source;
}
// 24 random bits give every float in [0, 1] on a uniform grid, the same on every platform.
float Unit() {
    return static_cast<float>(Source()() >> 40) / static_cast<float>((1u << 24) - 1);
}
}  // namespace

void Random::InitState(uint64_t seed) {
    Source().seed(seed);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Unit();
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(Source()() % span));
}

float Random::value() {
    return Unit();
}

std::mt19937_64& Random::engine() {
    return Source();
}

}  // namespace engine
