/*
 * Checks the random helpers: weighted picks, threshold lookup, shuffling, chances and ranges. They
 * all draw from the engine's one global generator, which the fixture seeds before each test so
 * that the statistical checks repeat exactly. Edge cases such as an empty list or a zero total
 * have fixed answers, and these differ between the index and the value forms.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "framework/events/RandomUtil.h"

namespace {

class RandomUtilTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Random::InitState(1234); }
};

TEST_F(RandomUtilTest, WeightedIndexFollowsTheWeights) {
    // With no weight to share out, the index form still answers 0, so a caller cannot tell this
    // from a real pick of the first entry.
    EXPECT_EQ(RandomUtil::RandomWeightIndex({0, 0}), 0);
    EXPECT_EQ(RandomUtil::RandomWeightIndex({}), 0);
    std::map<int, int> counts;
    for (int i = 0; i < 4000; ++i) ++counts[RandomUtil::RandomWeightIndex({1, 0, 3})];
    EXPECT_EQ(counts.count(1), 0u);  // weight 0 is never chosen
    // Weights 1 and 3 of a total of 4 give 0.25 and 0.75. Over 4000 draws the standard deviation
    // is about 0.007, so 0.04 leaves ample room.
    EXPECT_NEAR(counts[0] / 4000.0, 0.25, 0.04);
    EXPECT_NEAR(counts[2] / 4000.0, 0.75, 0.04);
    EXPECT_EQ(RandomUtil::RandomWeightValue({0, 7, 0}), 7);
    EXPECT_EQ(RandomUtil::GetRandomByWeight({0, 1}, std::vector<int>{10, 20}), 20);
    EXPECT_EQ(RandomUtil::GetRandomByWeight({0, 1}, std::vector<double>{0.5, 2.5}), 2.5);
    // The weights choose index 1, but there is just one value; the result is empty instead of a
    // read past the end.
    EXPECT_FALSE(RandomUtil::GetRandomByWeight({0, 1}, std::vector<int>{10}).has_value());
}

TEST_F(RandomUtilTest, WeightedElementChoiceAndEmptyTotal) {
    const std::vector<std::string> names = {"never", "always"};
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(RandomUtil::GetRandomByWeight<std::string>(
                      names, [](const std::string& s) { return s == "always" ? 5 : 0; }),
                  "always");
    // Unlike the index form, the element form reports a zero total as no result.
    EXPECT_FALSE(
        RandomUtil::GetRandomByWeight<std::string>(names, [](const std::string&) { return 0; }).has_value());
}

TEST_F(RandomUtilTest, SuitDataIsTheHighestThresholdNotAboveTheCondition) {
    const std::vector<int> thresholds = {0, 10, 20};
    auto self = [](const int& v) { return v; };
    struct Case {
        int condition;
        int expected;
    };
    // For 15 the thresholds 0 and 10 qualify and the higher wins. An exact hit such as 20 counts,
    // and -1, which is below them all, falls back to the first element.
    for (Case c : std::vector<Case>{{15, 10}, {-1, 0}, {20, 20}, {99, 20}, {0, 0}, {9, 0}})
        EXPECT_EQ(RandomUtil::GetSuitData(thresholds, self, c.condition), c.expected) << c.condition;
    EXPECT_EQ(RandomUtil::GetSuitData(
                  std::vector<double>{0.5, 1.5}, [](const double& v) { return v; }, 1.0),
              0.5);

    // The threshold element's weights pick the ratio.
    auto weightsOf = [](const int& v) { return v == 10 ? std::vector<int>{0, 1} : std::vector<int>{1, 0}; };
    // 15 selects threshold 10, whose weights {0, 1} force the second ratio, 200. Below, 25 selects
    // 20, whose weights {1, 0} force the first. The zero weights take chance out of the check.
    EXPECT_EQ(RandomUtil::GetRandomByWeight(thresholds, self, weightsOf, std::vector<int>{100, 200}, 15),
              200);
    EXPECT_EQ(RandomUtil::GetRandomByWeight(thresholds, self, weightsOf, std::vector<double>{1.5, 2.5}, 25),
              1.5);
}

TEST_F(RandomUtilTest, ShuffleMovesEveryElementAndRepeatsWithTheSeed) {
    std::vector<int> two = {1, 2};
    for (int i = 0; i < 20; ++i) {
        RandomUtil::Shuffle(two);
        EXPECT_EQ(two[0] + two[1], 3);
    }
    for (int i = 0; i < 10; ++i) {
        std::vector<int> pair = {1, 2};
        EXPECT_EQ(RandomUtil::Shuffle(pair), (std::vector<int>{2, 1}));  // two elements always swap
    }
    for (int round = 0; round < 200; ++round) {
        // Values equal to their indices, so an element that stayed in place shows up as list[i] ==
        // i.
        std::vector<int> list = {0, 1, 2, 3, 4, 5, 6};
        RandomUtil::Shuffle(list);
        for (int i = 0; i < 7; ++i) EXPECT_NE(list[static_cast<size_t>(i)], i);  // nothing stays in place
        std::vector<int> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        // Sorting back to the full range proves that no element was lost or doubled.
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    }
    engine::Random::InitState(99);
    std::vector<int> a = {1, 2, 3, 4, 5};
    RandomUtil::Shuffle(a);
    // The same seed must be set again right before the second shuffle, since the first one has
    // moved the generator on.
    engine::Random::InitState(99);
    std::vector<int> b = {1, 2, 3, 4, 5};
    RandomUtil::Shuffle(b);
    EXPECT_EQ(a, b);
}

TEST_F(RandomUtilTest, ChancesRangesAndSigns) {
    for (int i = 0; i < 200; ++i) {
        // Chances of 1 and above pass on each draw, and 0 or less fails even though a draw of
        // exactly 0 is possible.
        EXPECT_TRUE(RandomUtil::IsInChance(1));
        EXPECT_TRUE(RandomUtil::IsInChance(1.5f));
        EXPECT_FALSE(RandomUtil::IsInChance(0));
        EXPECT_FALSE(RandomUtil::IsInChance(-1));
    }
    int hits = 0;
    for (int i = 0; i < 20000; ++i) hits += RandomUtil::IsInChance(0.000001f) ? 1 : 0;
    EXPECT_LE(hits, 2);  // only a draw of exactly 0 passes
    // Sets gather the distinct results. With 500 draws over at most three values, missing one of
    // them is practically impossible, so the comparisons can demand the exact set.
    std::set<int> signs, fromTo, range;
    for (int i = 0; i < 500; ++i) {
        signs.insert(RandomUtil::sign());
        fromTo.insert(RandomUtil::FromTo(3, 5));
        range.insert(RandomUtil::Range(3, 5));
        const float f = RandomUtil::FromTo(1.5f, 2.5f);
        EXPECT_GE(f, 1.5f);
        EXPECT_LE(f, 2.5f);
    }
    EXPECT_EQ(signs, (std::set<int>{-1, 1}));
    EXPECT_EQ(fromTo, (std::set<int>{3, 4, 5}));  // inclusive
    EXPECT_EQ(range, (std::set<int>{3, 4}));      // exclusive
    EXPECT_FALSE(RandomUtil::GetRandomProb(0));
    EXPECT_TRUE(RandomUtil::GetRandomProb(10000));
    EXPECT_FALSE(RandomUtil::ArrayRandom(std::vector<int>{}).has_value());
    EXPECT_EQ(RandomUtil::ArrayRandom(std::vector<int>{7}), 7);
}

}  // namespace
