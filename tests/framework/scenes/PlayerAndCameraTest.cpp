/*
 * Runs the presenter registry, the per-frame clock and camera-driven scaling inside the shared
 * World fixture. Presenters, tweens and the screen size are global, so TearDown puts them back for
 * the next test. The scaling test follows the whole chain: the screen size changes, a frame
 * passes, and an object registered with the adjuster's listener gets a new scale.
 */
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "framework/FrameworkFixture.h"
#include "framework/scenes/Presenter.h"
#include "framework/scenes/SCameraAdjuster.h"
#include "framework/scenes/SFieldOfViewSyncScale.h"
#include "framework/tween/tw.h"

namespace {
using namespace engine;

struct ShopPresenter {
    int opened = 0;
};

class PlayerAndCamera : public frameworktest::World {
  protected:
    void TearDown() override {
        Screen::SetSize(1280, 720);
        SPlayer::ClearPresenters();
        tw::ClearAllTween();
        World::TearDown();
    }
};

TEST_F(PlayerAndCamera, PresentersAreOnePerTypeUntilCleared) {
    Presenter<ShopPresenter>::Instance().opened = 3;
    EXPECT_EQ(SPlayer::GetPresenter<ShopPresenter>()->opened, 3);
    EXPECT_EQ(&Presenter<ShopPresenter>::Instance(), SPlayer::GetPresenter<ShopPresenter>().get());
    SPlayer::ClearPresenters();
    EXPECT_EQ(Presenter<ShopPresenter>::Instance().opened, 0);  // a fresh one, not the cached old one
}

TEST_F(PlayerAndCamera, ThePlayersFrameDrivesTheFrameworkClockOnUnscaledTime) {
    ASSERT_NE(SPlayer::Current(), nullptr);
    EXPECT_NE(GameObject::Find("[SPlayer]"), nullptr);
    auto panel = std::make_shared<engine::fui::GGraph>();
    tw::RunTweenX(panel.get(), tw::MoveToX(0.5f, 100));
    // The tween takes 0.5 s to reach 100, so 0.25 s of unscaled time gives about 50. On scaled
    // time x would not move at all.
    Time::SetTimeScale(0);  // a paused game
    Seconds(0.25);
    EXPECT_NEAR(panel->x(), 50, 4);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(panel->x(), 100);
    Time::SetTimeScale(1);
}

TEST_F(PlayerAndCamera, SyncedScaleFollowsTheAdjusterWhenTheScreenChanges) {
    EXPECT_FLOAT_EQ(SCameraAdjuster::ComputeFixScale(1920, 1080, 1920, 1080), 1);
    EXPECT_FLOAT_EQ(SCameraAdjuster::ComputeFixScale(2400, 1080, 1920, 1080), 1);  // wider: nothing is cut
    // The screen ratio 1 divided by the design ratio 1920/1080 = 1.7778 gives 0.5625. A zero width
    // gives 1 instead of a zero scale.
    EXPECT_FLOAT_EQ(SCameraAdjuster::ComputeFixScale(1080, 1080, 1920, 1080), 0.5625f);
    EXPECT_FLOAT_EQ(SCameraAdjuster::ComputeFixScale(0, 1080, 1920, 1080), 1);

    Screen::SetSize(1280, 720);
    GameObject* camera = GameObject::Create("Main Camera");
    camera->AddComponent<SCameraAdjuster>();
    GameObject* tower = GameObject::Create("Tower");
    tower->transform()->SetLocalScale({2, 2, 1});
    tower->AddComponent<SFieldOfViewSyncScale>();
    Frame();
    EXPECT_EQ(tower->transform()->localScale(), (Vector3{2, 2, 1}));
    Screen::SetSize(720, 720);  // a square window
    Frame();
    EXPECT_FLOAT_EQ(tower->transform()->localScale().x, 2 * 0.5625f);
    EXPECT_FLOAT_EQ(tower->transform()->localScale().z, 0.5625f);
    Screen::SetSize(720, 1280);  // turned upright
    Frame();
    // The ratio 0.5625 over 1.7778 is 0.3164, and times the original 2 that is 0.6328. The factor
    // must apply to the starting scale: applied to the already shrunk 1.125 it would give 0.356.
    EXPECT_NEAR(tower->transform()->localScale().x, 2 * (720.0f / 1280) / (1920.0f / 1080), 1e-5f);

    SCameraAdjuster* adjuster = SCameraAdjuster::instance();
    ASSERT_NE(adjuster, nullptr);
    EXPECT_EQ(adjuster->listener.items.Count(SCameraEvent::FieldOfViewUpdate), 1);
    engine::Object::Destroy(tower);
    Frame();
    EXPECT_EQ(adjuster->listener.items.Count(SCameraEvent::FieldOfViewUpdate), 0);  // unregistered on destroy
    engine::Object::Destroy(camera);
    Frame();
    EXPECT_EQ(SCameraAdjuster::instance(), nullptr);
}

}  // namespace
