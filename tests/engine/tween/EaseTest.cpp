/*
 * Checks the easing functions against known values, at the ends of their range and through their
 * names. One test walks a table that pairs an ease and a time with the expected result of
 * Evaluate. Another casts integers to Ease to sweep the enum from its first value, and the last
 * looks up names as content would give them.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace engine::tween;

namespace {

struct EasePoint {
    Ease ease;
    float t;
    float expected;
};

// Values of the standard equations worked out by hand at telling points.
// clang-format off
const EasePoint kPoints[] = {
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::InSine, 0.5f, 0.2928932f},    {Ease::OutSine, 0.5f, 0.7071068f},   {Ease::InOutSine, 0.25f, 0.1464466f},
    {Ease::InQuad, 0.5f, 0.25f},         {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},      {Ease::OutQuart, 0.5f, 0.9375f},     {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::InQuint, 0.5f, 0.03125f},     {Ease::OutQuint, 0.5f, 0.96875f},    {Ease::InOutQuint, 0.75f, 0.984375f},
    {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutExpo, 0.5f, 0.96875f},     {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 0.1339746f},    {Ease::OutCirc, 0.5f, 0.8660254f},   {Ease::InOutCirc, 0.25f, 0.0669873f},
    {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBack, 0.5f, 1.0876975f},   {Ease::InOutBack, 0.5f, 0.5f},
    {Ease::InElastic, 0.5f, -0.015625f}, {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InOutElastic, 0.5f, 0.5f},
    {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::InBounce, 0.5f, 0.234375f},   {Ease::OutBounce, 0.2f, 0.3025f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
};
// clang-format on

TEST(EaseTest, KnownPointsOfTheStandardEquations) {
    // The small tolerance covers float rounding. An In ease and its Out ease mirror each other,
    // which helps when adding rows: InBack gives -0.0876975 at 0.5 and OutBack gives 1 +
    // 0.0876975.
    for (const EasePoint& p : kPoints)
        EXPECT_NEAR(Evaluate(p.ease, p.t), p.expected, 2e-6f) << EaseName(p.ease) << " at " << p.t;
}

TEST(EaseTest, EveryEaseRunsFromZeroToOneAndClampsTime) {
    // The sweep needs enum values without gaps and InOutBounce as the last one; an ease added
    // after it would not be tested.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const Ease ease = static_cast<Ease>(i);
        // The ends are compared exactly, so an equation that only comes close to 0 or 1 through
        // rounding fails here.
        EXPECT_EQ(Evaluate(ease, 0), 0.0f) << EaseName(ease);
        EXPECT_EQ(Evaluate(ease, 1), 1.0f) << EaseName(ease);
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f) << EaseName(ease);
        EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f) << EaseName(ease);
        // Every name reads back as its ease.
        EXPECT_EQ(ParseEase(EaseName(ease)), ease);
    }
}

TEST(EaseTest, ContentNames) {
    EXPECT_EQ(ParseEase("OutQuad"), Ease::OutQuad);
    EXPECT_EQ(ParseEase("InOutSine"), Ease::InOutSine);
    // Lookup is case-sensitive, and an unknown name gives an empty optional instead of a default
    // ease.
    EXPECT_FALSE(ParseEase("outquad").has_value());
    EXPECT_FALSE(ParseEase("").has_value());
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace
