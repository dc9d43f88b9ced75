#include <gtest/gtest.h>

#include "battle/EnemyWeapon.h"
#include "battle/GameManagerButons.h"
#include "battle/GameMenager.h"
#include "battle/Projectile.h"
#include "battle/dusman_kat_deneme.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "meta/LevelScore.h"

namespace {

TEST(BattleRulesTest, RewardsByEnemyFloorValue) {
    struct Case {
        int n, win, loss;
    };
    for (auto c : {Case{-1, 0, 0},
                   {0, 50, 10},
                   {1, 60, 15},
                   {2, 70, 20},
                   {3, 80, 30},
                   {4, 90, 40},
                   {5, 100, 50},
                   {6, 0, 0}}) {
        EXPECT_EQ(GameManagerButons::LevelParasiHesapla(c.n), c.win) << c.n;
        EXPECT_EQ(GameManagerButons::LevelParasiHesaplaKaybettiniz(c.n), c.loss) << c.n;
    }
}

TEST(BattleRulesTest, StarsByStrengthLeft) {
    struct Case {
        float left, total;
        int stars;
    };
    for (auto c : {Case{30, 100, 3},
                   {20, 100, 2},
                   {10, 100, 1},
                   {25.65f, 100, 3},
                   {25.6f, 100, 2},
                   {10.01f, 100, 2},
                   {0, 100, 1},
                   {200, 200, 3}}) {
        EXPECT_EQ(GameMenager::StarsFor(c.left, c.total), c.stars) << c.left << " of " << c.total;
    }
}

TEST(BattleRulesTest, CoinsOfADestroyedEnemyFloorRoundHalvesToEven) {
    struct Case {
        float full, coins;
    };
    for (auto c : {Case{100, 10}, {125, 12}, {135, 14}, {250, 25}, {105, 10}, {115, 12}, {0, 0}, {520, 52}})
        EXPECT_EQ(dusman_kat_deneme::PuanFor(c.full), c.coins) << c.full;
}

TEST(BattleRulesTest, StrengthBarMaskPosition) {
    EXPECT_FLOAT_EQ(GameMenager::BarY(200, 200), 0.5f);
    EXPECT_FLOAT_EQ(GameMenager::BarY(0, 200), -1.25f);
    EXPECT_FLOAT_EQ(GameMenager::BarY(100, 200), -0.375f);
    // A side that started with no strength shows an empty bar instead of dividing by zero.
    EXPECT_FLOAT_EQ(GameMenager::BarY(0, 0), -1.25f);
}

TEST(BattleRulesTest, LobbedShotTimingAndControlPoints) {
    using engine::Vector3;
    struct Case {
        Side side;
        Vector3 start, target;
        float seconds;
        Vector3 c1, c2, end;
    };
    const Vector3 t{4, -2, 0};
    const Case cases[] = {
        // 5 above the target: +0.1 s, C1 pulled back 0.5, C2 at height 2.6.
        {Side::Player, {-4, 3, 0}, t, 1.1f, {-4.5f, 3, 0}, {0.7f, 0.6f, 0}, {3.7f, -2, 0}},
        // Within 2 units of height: spead unchanged, C1 = S, height 2.
        {Side::Player, {-4, -0.5f, 0}, t, 1.0f, {-4, -0.5f, 0}, {0.7f, 0, 0}, {3.7f, -2, 0}},
        // Enemy, 7 above: +0.2 s, C1 pushed 0.3, C2 mirrored to the right at height 3.
        {Side::Enemy, {4, 5, 0}, {-4, -2, 0}, 1.2f, {4.3f, 5, 0}, {-0.7f, 1, 0}, {-3.7f, -2, 0}},
        // Enemy, 3 above: +0.05 s, C1 pushed 0.8, height 2.3.
        {Side::Enemy, {4, 1, 0}, {-4, -2, 0}, 1.05f, {4.8f, 1, 0}, {-0.7f, 0.3f, 0}, {-3.7f, -2, 0}},
        // A shooter 5 below its target: the time and height follow |d|, C1 stays at S.
        {Side::Player, {-4, -7, 0}, t, 1.1f, {-4, -7, 0}, {0.7f, 0.6f, 0}, {3.7f, -2, 0}},
    };
    for (const Case& c : cases) {
        auto path = Projectile::PlanLobbed(c.side, c.start, c.target, 1.0f);
        SCOPED_TRACE(testing::Message() << "start y " << c.start.y << " target y " << c.target.y);
        EXPECT_NEAR(path.seconds, c.seconds, 1e-5);
        for (auto [got, want] : {std::pair{path.c1, c.c1}, {path.c2, c.c2}, {path.end, c.end}}) {
            EXPECT_NEAR(got.x, want.x, 1e-5);
            EXPECT_NEAR(got.y, want.y, 1e-5);
        }
    }
}

TEST(BattleRulesTest, TargetingPauseByDifficulty) {
    engine::Random::InitState(5);
    float seconds = 0.1f;
    EXPECT_TRUE(EnemyWeapon::PauseFor(1, seconds));
    EXPECT_FLOAT_EQ(seconds, 0.05f);
    for (int z : {0, 6, -1}) {
        seconds = 0.1f;
        EXPECT_FALSE(EnemyWeapon::PauseFor(z, seconds)) << z;
        EXPECT_FLOAT_EQ(seconds, 0.1f);
    }
    struct Range {
        int z;
        float lo, hi;
    };
    for (auto r : {Range{2, 0, 2}, {3, 1, 3}, {4, 2, 4}, {5, 3, 5}}) {
        float lo = 99, hi = -99;
        for (int i = 0; i < 400; ++i) {
            ASSERT_TRUE(EnemyWeapon::PauseFor(r.z, seconds));
            lo = std::min(lo, seconds);
            hi = std::max(hi, seconds);
        }
        EXPECT_GE(lo, r.lo) << r.z;
        EXPECT_LE(hi, r.hi) << r.z;
        // The draws spread over the range rather than sitting at one value.
        EXPECT_GT(hi - lo, 1.5f) << r.z;
    }
}

TEST(BattleRulesTest, StarEntriesBelongToTheirLevel) {
    LevelScore score{{{1, 3, 100}, {2, 1, 100}}};
    EXPECT_TRUE(GameManagerButons::YildizKaydet(score, 3, 2));
    EXPECT_EQ(score.LevelScores.back(), (LevelScoreItem{3, 2, 100}));
    EXPECT_TRUE(GameManagerButons::YildizKaydet(score, 3, 1));
    EXPECT_EQ(score.LevelScores[2].Star, 2);
    EXPECT_TRUE(GameManagerButons::YildizKaydet(score, 3, 3));
    EXPECT_EQ(score.LevelScores[2].Star, 3);
    EXPECT_EQ(score.LevelScores.size(), 3u);

    // A win of level 6 while the list holds three entries would put it at entry 3: left alone.
    engine::LogCapture log;
    EXPECT_FALSE(GameManagerButons::YildizKaydet(score, 6, 3));
    EXPECT_EQ(score.LevelScores.size(), 3u);
    EXPECT_TRUE(log.Contains("left as it is"));

    LevelScore empty;
    EXPECT_TRUE(GameManagerButons::YildizKaydet(empty, 1, 2));
    EXPECT_EQ(empty.LevelScores, (std::vector<LevelScoreItem>{{1, 2, 100}}));
}

}  // namespace
