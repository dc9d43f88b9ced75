#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputModule.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/AdNetworkModule.h"
#include "engine/platform/AdOverlay.h"
#include "engine/platform/Advert.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"

namespace {

using engine::AdNetwork;
using engine::Advert;

// Every event of one advert, in order.
struct EventLog {
    std::vector<std::string> events;
    void Watch(Advert& ad) {
        ad.onLoaded = [this] { events.push_back("loaded"); };
        ad.onFailedToLoad = [this](const std::string& reason) { events.push_back("failed: " + reason); };
        ad.onOpened = [this] { events.push_back("opened"); };
        ad.onClosed = [this] { events.push_back("closed"); };
        ad.onRewarded = [this](const std::string&, double) { events.push_back("rewarded"); };
    }
};

class AdNetworkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AdNetwork::Reset();
        world.AddModule<engine::InputModule>();
        world.AddModule<engine::UISystem>();
        world.AddModule<engine::AdNetworkModule>();
    }
    void TearDown() override { AdNetwork::Reset(); }
    engine::World world;
};

TEST_F(AdNetworkTest, LoadsAfterTheDelayAndPlaysOutAtOnceWithoutAWindow) {
    AdNetwork::settings().loadSeconds = 0.5;
    EventLog log;
    auto& video = engine::RewardedVideoAd::Instance();
    log.Watch(video);
    EXPECT_FALSE(video.Show()) << "nothing loaded yet";
    video.LoadAd({}, "unit-rewarded");
    world.RunFor(0.4);
    EXPECT_FALSE(video.IsLoaded());
    world.RunFor(0.2);
    ASSERT_TRUE(video.IsLoaded());
    ASSERT_TRUE(video.Show());
    EXPECT_EQ(log.events, (std::vector<std::string>{"loaded", "opened", "rewarded", "closed"}));
    EXPECT_FALSE(video.IsLoaded()) << "a shown advert has to be loaded again";

    engine::InterstitialAd interstitial("unit-interstitial");
    EventLog fullLog;
    fullLog.Watch(interstitial);
    interstitial.LoadAd({});
    world.RunFor(0.6);
    ASSERT_TRUE(interstitial.Show());
    EXPECT_EQ(fullLog.events, (std::vector<std::string>{"loaded", "opened", "closed"}))
        << "interstitials pay nothing";
}

TEST_F(AdNetworkTest, LoadsFailWhenSwitchedOffOrWithoutAnAdUnit) {
    struct Case {
        bool available;
        const char* unit;
        const char* event;
    };
    for (const Case& c : {Case{false, "unit", "failed: no fill: adverts are switched off"},
                          Case{true, "", "failed: no ad unit id"}, Case{true, "unit", "loaded"}}) {
        AdNetwork::settings().available = c.available;
        engine::InterstitialAd ad(c.unit);
        EventLog log;
        log.Watch(ad);
        ad.LoadAd({});
        world.RunFor(1);
        EXPECT_EQ(log.events, std::vector<std::string>{c.event}) << c.unit;
        EXPECT_EQ(ad.IsLoaded(), std::string(c.event) == "loaded");
    }
}

TEST_F(AdNetworkTest, TheOverlayCountsDownPaysOnceAtTheEndAndClosesOnItsButton) {
    AdNetwork::settings().instant = false;
    AdNetwork::settings().watchSeconds = 3;
    auto& video = engine::RewardedVideoAd::Instance();
    EventLog log;
    log.Watch(video);
    video.LoadAd({}, "unit-rewarded");
    world.RunFor(0.6);
    ASSERT_TRUE(video.Show());
    world.RunFrames(1);
    engine::GameObject* root = engine::GameObject::Find("[Advert]");
    ASSERT_NE(root, nullptr);
    auto* overlay = root->GetComponent<engine::AdOverlay>();
    const std::vector<std::string> opened{"loaded", "opened"};
    EXPECT_EQ(log.events, opened);
    world.RunFor(2.5);
    EXPECT_EQ(log.events, opened) << "paid before the end";
    world.RunFor(1);
    EXPECT_LE(overlay->secondsLeft(), 0);
    world.RunFor(1);
    EXPECT_EQ(log.events, (std::vector<std::string>{"loaded", "opened", "rewarded"}));

    root->GetComponentInChildren<engine::Button>()->Click();
    world.RunFrames(2);
    EXPECT_EQ(log.events, (std::vector<std::string>{"loaded", "opened", "rewarded", "closed"}));
    EXPECT_EQ(engine::GameObject::Find("[Advert]"), nullptr);
}

TEST_F(AdNetworkTest, AVideoClosedBeforeItsEndPaysNothing) {
    AdNetwork::settings().instant = false;
    auto& video = engine::RewardedVideoAd::Instance();
    EventLog log;
    log.Watch(video);
    video.LoadAd({}, "unit-rewarded");
    world.RunFor(0.6);
    ASSERT_TRUE(video.Show());
    world.RunFor(1);
    engine::GameObject::Find("[Advert]")->GetComponent<engine::AdOverlay>()->CloseClicked();
    world.RunFor(10);
    EXPECT_EQ(log.events, (std::vector<std::string>{"loaded", "opened", "closed"}));
}

}  // namespace
