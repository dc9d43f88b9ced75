// The win panel as a player reads it: the reward with its breakdown, which a watched video adds to,
// and nothing of the battle's controls left peeking out under it.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/BattleText.h"
#include "engine/platform/Localization.h"
#include "meta/FloatText.h"
#include "meta/ReklamMenagerLevel.h"
#include "meta/ReklamStart.h"

namespace {

class ResultPanelTest : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        engine::Localization::SetLanguage("en");
        ReklamStart::videoReveded = false;
        ReklamStart::videoIsteyen = nullptr;
    }
    void TearDown() override {
        ReklamStart::videoReveded = false;
        engine::Localization::Reset();
        BattleFixture::TearDown();
    }
    static std::string TextOf(const engine::Ref<engine::GameObject>& object) {
        return BattleText::Get(object.get());
    }
};

TEST_F(ResultPanelTest, AWatchedVideoKeepsTheGainSignAndJoinsTheBreakdown) {
    StartBattle(PlayerModel::FirstRun(), 1);
    auto* result = gm_->GetComponent<GameManagerButons>();
    // The enemy's one floor falls: the referee decides the battle as it does in play.
    EnemyFloor(0)->GetComponent<dusman_kat_deneme>()->live_strong = 0;
    for (int i = 0; i < 600 && !result->Outcome().decided; ++i) RunSeconds(1.0 / 60);
    ASSERT_TRUE(result->Outcome().decided && result->Outcome().won);
    RunSeconds(1.2);
    const std::string collected = FloatText(result->Outcome().coins - 50);
    EXPECT_EQ(TextOf(result->winParaText), "+" + FloatText(result->Outcome().coins));
    EXPECT_EQ(TextOf(result->winDetailText), "level reward 50 + coins collected " + collected);
    for (const auto* panel : {&gm_->kalkanPanel, &gm_->iksirPanel, &gm_->dondurmaPanel, &gm_->bombaPanel})
        EXPECT_FALSE((*panel)->activeSelf()) << (*panel)->name() << " shows under the result panel";

    ReklamStart::videoReveded = true;  // a rewarded video was watched to its end
    RunSeconds(0.2);
    EXPECT_EQ(TextOf(result->winParaText), "+" + FloatText(result->Outcome().coins + 250));
    EXPECT_EQ(TextOf(result->winDetailText),
              "level reward 50 + coins collected " + collected + " + video 250");
    ReklamStart::videoReveded = true;
    RunSeconds(0.2);
    EXPECT_EQ(TextOf(result->winParaText), "+" + FloatText(result->Outcome().coins + 500));
    EXPECT_EQ(TextOf(result->winDetailText),
              "level reward 50 + coins collected " + collected + " + video 500");
}

}  // namespace
