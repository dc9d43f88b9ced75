// The bot's battles opened straight from the command line (--level N --autoplay in the window) count
// their wins for the interstitial as battles reached from the menu do.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/BattleCommands.h"
#include "engine/EngineModules.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/AdNetworkModule.h"
#include "engine/platform/Advert.h"
#include "engine/platform/CommandModes.h"
#include "meta/MetaComponents.h"
#include "meta/ReklamMenagerLevel.h"
#include "meta/ReklamStart.h"

namespace {

class AutoplayAdvertsTest : public FreshSaveFixture {
  protected:
    void SetUp() override {
        FreshSaveFixture::SetUp();
        RegisterMetaComponents();
        engine::AdNetwork::Reset();
        ReklamStart::FullScrean_int = 0;
        ReklamMenagerLevel::oyunBitti = false;
        engine::SceneManager::Reset();
        engine::SceneManager::RegisterScenesIn(engine::Content::ScenesRoot());
    }
    void TearDown() override {
        world_.reset();
        engine::SceneManager::Reset();
        engine::AdNetwork::Reset();
        ReklamStart::FullScrean_int = 0;
        ReklamMenagerLevel::oyunBitti = false;
        FreshSaveFixture::TearDown();
    }
    std::unique_ptr<engine::World> world_;
};

TEST_F(AutoplayAdvertsTest, FiveBotWinsOfABattleOpenedFirstShowTheInterstitial) {
    engine::Random::InitState(3);
    world_ = std::make_unique<engine::World>();
    world_->SetRenderingEnabled(false);
    world_->AddModule<engine::AdNetworkModule>();
    engine::AddEngineModules(*world_, engine::AudioModule::Mode::Null);
    engine::CommandArgs args;
    args.flags = {"--level", "1", "--autoplay"};
    ASSERT_EQ(BattleCommands::PrepareWindowed(args), "level");

    int shown = 0;
    for (int win = 1; win <= 5; ++win) {
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("level")) << win;
        if (win == 1) {
            world_->RunFrames(1);
            ASSERT_NE(ReklamStart::Instance, nullptr)
                << "the battle brings the advert object when it opens first";
            ASSERT_NE(ReklamStart::interstitial, nullptr);
            ReklamStart::interstitial->onOpened = [&] { ++shown; };
        }
        for (int frame = 0; frame < 60 * 120 && !BattleRun::Decided(); ++frame) world_->RunFrame(1.0 / 60.0);
        auto outcome = BattleRun::Decided();
        ASSERT_TRUE(outcome && outcome->won) << "win " << win;
        world_->RunFor(1.2);  // the interstitial check comes a second after the win
        EXPECT_EQ(shown, win == 5 ? 1 : 0) << "after win " << win;
        // The one advert object lives on; the next battle's copy removes itself.
        EXPECT_EQ(ReklamStart::FullScrean_int, win == 5 ? 0 : win);
    }
}

}  // namespace
