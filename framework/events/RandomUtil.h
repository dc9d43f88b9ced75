#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

// The framework's random helpers: chance tests, ranges, weighted choices, threshold lookups and
// shuffles. Every draw comes from the engine's seedable random source, so seeded runs repeat.
// Helpers that take a `name` log their draw under that tag when debug logging is on.
class RandomUtil {
  public:
    template <class T>
    using Weight = std::function<int32_t(const T&)>;
    template <class T>
    using WeightD = std::function<double(const T&)>;
    template <class T>
    using WeightArray = std::function<std::vector<int>(const T&)>;

    // False for value <= 0, true for value >= 1, else a draw in [0, 1000000) below value * 1000000.
    static bool IsInChance(float value);
    // Uniform integer in [min, max).
    static int Range(int min, int max);
    // Uniform integer in [min, max].
    static int FromTo(int min, int max);
    // Uniform float in [min, max].
    static float FromTo(float min, float max);
    // +1 or -1 with equal chance.
    static int sign();
    // Uniform float in [0, 1].
    static float value();
    template <class T>
    static T RandomAorB(T a, T b) {
        return sign() == 1 ? std::move(a) : std::move(b);
    }
    // A uniformly chosen element; nothing for an empty list.
    template <class T>
    static std::optional<T> ArrayRandom(const std::vector<T>& list) {
        if (list.empty()) return std::nullopt;
        return list[static_cast<size_t>(Range(0, static_cast<int>(list.size())))];
    }

    // Index chosen with probability proportional to its weight; 0 when the weights sum to <= 0.
    static int RandomWeightIndex(const std::vector<int>& weights, std::string_view name = {});
    static int RandomWeightValue(const std::vector<int>& weights, std::string_view name = {});
    // The ratio at the weighted index of `weights` (nothing when the index is outside `ratios`).
    static std::optional<int> GetRandomByWeight(const std::vector<int>& weights,
                                                const std::vector<int>& ratios, std::string_view name = {});
    static std::optional<double> GetRandomByWeight(const std::vector<int>& weights,
                                                   const std::vector<double>& ratios,
                                                   std::string_view name = {});

    // An element chosen with probability proportional to weight(element); nothing when the total <= 0.
    template <class T>
    static std::optional<T> GetRandomByWeight(const std::vector<T>& list,
                                              const std::type_identity_t<Weight<T>>& weight,
                                              std::string_view name = {}) {
        std::vector<int> weights;
        weights.reserve(list.size());
        int64_t total = 0;
        for (const T& item : list) total += weights.emplace_back(weight(item));
        if (total <= 0) {
            LogTotal(name, total);
            return std::nullopt;
        }
        return list[static_cast<size_t>(PickIndex(weights, total, name))];
    }

    // Threshold lookup: the last element (scanning from the end) whose condition value is <= condition;
    // the first element when none is. Callers pass elements sorted by ascending condition value.
    template <class T, class ConditionOf, class C>
    static std::optional<T> GetSuitData(const std::vector<T>& list, const ConditionOf& conditionOf,
                                        C condition, std::string_view name = {}) {
        if (list.empty()) return std::nullopt;
        size_t result = 0;
        for (size_t i = list.size(); i-- > 0;) {
            if (conditionOf(list[i]) <= condition) {
                result = i;
                break;
            }
        }
        if (!name.empty() && engine::Log::DebugEnabled())
            engine::Log::Debug(std::string(name) + " condition:" + std::to_string(condition) +
                               "--result:" + std::to_string(result));
        return list[result];
    }

    // The threshold element of GetSuitData mapped to its weight array, and the ratio at the weighted
    // index of that array.
    template <class T, class ConditionOf, class WeightsOf, class R, class C>
    static std::optional<R> GetRandomByWeight(const std::vector<T>& list, const ConditionOf& conditionOf,
                                              const WeightsOf& weightsOf, const std::vector<R>& ratios,
                                              C condition, std::string_view name = {}) {
        std::optional<T> suit = GetSuitData(list, conditionOf, condition, name);
        if (!suit) return std::nullopt;
        const int index = RandomWeightIndex(weightsOf(*suit), name);
        if (index < 0 || static_cast<size_t>(index) >= ratios.size()) return std::nullopt;
        return ratios[static_cast<size_t>(index)];
    }

    // Shuffles in place so that every element moves (a cyclic permutation); answers the same list.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& list) {
        for (size_t k = list.size(); k-- > 0;) {
            const size_t j = k == 0 ? 0 : static_cast<size_t>(Range(0, static_cast<int>(k)));
            std::swap(list[j], list[k]);
        }
        return list;
    }

    // A draw r in [1, 10000): true when prob >= r.
    static bool GetRandomProb(int prob, std::string_view key = {});

  private:
    static int PickIndex(const std::vector<int>& weights, int64_t total, std::string_view name);
    static void LogTotal(std::string_view name, int64_t total);
};
