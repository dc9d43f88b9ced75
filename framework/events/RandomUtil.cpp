/*
 * Implements chance tests, ranges and weighted picks on top of engine::Random. The weighted
 * helpers share one path: RandomWeightIndex sums the weights, PickIndex draws within that sum and
 * walks the weights to find the index, and the value and ratio variants look the index up with a
 * bounds check. In IsInChance, the integer FromTo and RandomWeightIndex, inputs that settle the
 * answer return without a draw, so they do not advance a seeded sequence.
 */
#include "framework/events/RandomUtil.h"

#include "engine/core/Random.h"

namespace {
std::string Joined(const std::vector<int>& weights) {
    std::string text;
    for (size_t i = 0; i < weights.size(); ++i) text += (i ? "," : "") + std::to_string(weights[i]);
    return text;
}
int64_t Total(const std::vector<int>& weights) {
    // The sum is 64-bit so that large int weights do not overflow it.
    int64_t total = 0;
    for (int w : weights) total += w;
    return total;
}
}  // namespace

bool RandomUtil::IsInChance(float value) {
    if (value <= 0) return false;
    if (value >= 1) return true;
    // With 0.25, draws 0 to 249999 out of a million succeed. A value under one millionth truncates
    // to 0 and cannot succeed.
    return Range(0, 1000000) < static_cast<int>(value * 1000000);
}

int RandomUtil::Range(int min, int max) {
    return engine::Random::Range(min, max);
}

int RandomUtil::FromTo(int min, int max) {
    if (max <= min) return min;
    return engine::Random::Range(min, max + 1);
}

float RandomUtil::FromTo(float min, float max) {
    return engine::Random::Range(min, max);
}

int RandomUtil::sign() {
    return Range(0, 2) == 0 ? 1 : -1;
}

float RandomUtil::value() {
    return engine::Random::value();
}

int RandomUtil::RandomWeightIndex(const std::vector<int>& weights, std::string_view name) {
    const int64_t total = Total(weights);
    if (total <= 0) {
        LogTotal(name, total);
        return 0;
    }
    return PickIndex(weights, total, name);
}

int RandomUtil::RandomWeightValue(const std::vector<int>& weights, std::string_view name) {
    const int index = RandomWeightIndex(weights, name);
    // An empty weight list yields index 0, which the size check turns into the result 0 instead of
    // a read past the end.
    return static_cast<size_t>(index) < weights.size() ? weights[static_cast<size_t>(index)] : 0;
}

std::optional<int> RandomUtil::GetRandomByWeight(const std::vector<int>& weights,
                                                 const std::vector<int>& ratios, std::string_view name) {
    // Weights that sum to 0 or less give index 0, so the first ratio is returned if there is one.
    const size_t index = static_cast<size_t>(RandomWeightIndex(weights, name));
    if (index >= ratios.size()) return std::nullopt;
    return ratios[index];
}

std::optional<double> RandomUtil::GetRandomByWeight(const std::vector<int>& weights,
                                                    const std::vector<double>& ratios,
                                                    std::string_view name) {
    const size_t index = static_cast<size_t>(RandomWeightIndex(weights, name));
    if (index >= ratios.size()) return std::nullopt;
    return ratios[index];
}

bool RandomUtil::GetRandomProb(int prob, std::string_view key) {
    const int r = Range(1, 10000);
    if (engine::Log::DebugEnabled())
        engine::Log::Debug(std::string(key) + "-RandomProb > 几率:" + std::to_string(prob) +
                           " 随机值:" + std::to_string(r) + " 总值" + std::to_string(10000));
    return prob >= r;
}

int RandomUtil::PickIndex(const std::vector<int>& weights, int64_t total, std::string_view name) {
    // A draw in [1, total]; the first index whose running sum reaches it.
    std::uniform_int_distribution<int64_t> draw(1, total);
    const int64_t r = draw(engine::Random::engine());
    int64_t sum = 0;
    int index = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        // For weights 2, 0, 3 the total is 5: draws 1 and 2 give index 0, draws 3 to 5 give index
        // 2. The zero weight is never chosen because it does not raise the sum.
        if (sum >= r) {
            index = static_cast<int>(i);
            break;
        }
    }
    if (!name.empty() && engine::Log::DebugEnabled())
        engine::Log::Debug(std::string(name) + " randomKey:" + std::to_string(r) +
                           ", totalKey:" + std::to_string(total) + ",weightArray:" + Joined(weights) +
                           ",index:" + std::to_string(index));
    return index;
}

void RandomUtil::LogTotal(std::string_view name, int64_t total) {
    if (!name.empty() && engine::Log::DebugEnabled())
        engine::Log::Debug(std::string(name) + " totalKey:" + std::to_string(total));
}
