/*
 * Drives adverts from request to payment against a simulated network. ReklamStart requests and
 * shows them, ReklamMenagerLevel counts wins and pays a battle's reward, and ReklamMenager pays in
 * the menu. They share static fields and the coin total stored in Preferences. A test calls
 * StartAdverts, runs the world until the adverts have had time to load, then ends battles or
 * watches videos and compares the texts and the stored coins.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SaveFixture.h"
#include "account/pay/ShopCoinHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/AdNetworkModule.h"
#include "engine/platform/Advert.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Text.h"
#include "meta/PrefKeys.h"
#include "meta/ReklamMenager.h"
#include "meta/ReklamMenagerLevel.h"
#include "meta/ReklamStart.h"

using engine::GameObject;
using engine::Preferences;

namespace {

// The long-lived advert object, a battle's advert controller with its two result texts, and the
// network stand-in driven by the frame loop.
class ReklamTest : public SaveFixture {
  protected:
    void SetUp() override {
        SaveFixture::SetUp();
        engine::AdNetwork::Reset();
        // These fields are static and outlive the world of a test, so values left by one test
        // would change the win count or the reward handling of the next.
        ReklamStart::FullScrean_int = 0;
        ReklamStart::videoReveded = false;
        ReklamStart::videoIsteyen = nullptr;
        ReklamMenagerLevel::oyunBitti = false;
        world = std::make_unique<engine::World>();
        world->AddModule<engine::AdNetworkModule>();
        // One reward is 250 coins, so the stored total reads 1250 after one payment and 1500 after
        // two.
        Preferences::SetFloat(PrefKeys::para, 1000);
    }
    void TearDown() override {
        world.reset();
        engine::AdNetwork::Reset();
        // A test may install a setter that captures its own local variable by reference. It has to
        // be dropped here, before anything could call it after that variable is gone.
        UserLogin::ShopCoinHooks::SetShopBalanceSetter(nullptr);
        SaveFixture::TearDown();
    }
    ReklamStart* StartAdverts() {
        GameObject* go = GameObject::Create("ReklamStart");
        auto* ads = go->AddComponent<ReklamStart>();
        // The unit names are set before the first frame runs, because that is when the requests go
        // out.
        ads->FullScrean_Android = "unit-interstitial";
        ads->Video_Android = "unit-rewarded";
        world->RunFrames(1);  // its Start requests both adverts
        // Has to follow the frame above, since the interstitial is reached through a static
        // pointer. The same hook also counts later showings, after the advert has been loaded
        // again.
        ReklamStart::interstitial->onOpened = [this] { ++interstitialsShown; };
        return ads;
    }
    static engine::Text* NewText(const char* name, const std::string& text) {
        auto* t = GameObject::Create(name)->AddComponent<engine::Text>();
        t->text = text;
        return t;
    }
    // Both result texts start at "0", so a reward paid to a panel reads "250" unless the test sets
    // another text first.
    ReklamMenagerLevel* NewBattle() {
        auto* level = GameObject::Create("ReklamMenagerLevel")->AddComponent<ReklamMenagerLevel>();
        level->ToplamPara = NewText("win", "0");
        level->ToplamParaGameOver = NewText("loss", "0");
        level->videoAktif = GameObject::Create("videoWin");
        level->videoAktifGameOver = GameObject::Create("videoLoss");
        return level;
    }
    // A battle ending as the referee ends it: the result first, then (after a win) the advert count.
    void EndBattle(bool won) {
        ReklamMenagerLevel* level = NewBattle();
        level->SonucBildir(won);
        if (won) level->OyunBitti();
        // This wait also sets the pace of the tests: five battles take about 6 s, which the test
        // with the slow interstitial relies on.
        world->RunFor(1.2);
        // Destruction takes effect by the end of a frame, so one more frame runs to keep this
        // battle from overlapping the next.
        engine::Object::Destroy(level->gameObject());
        world->RunFrames(1);
    }
    // Starts a video directly on ReklamStart, not through a consumer's VideoIzle, so no consumer
    // is named as the one to pay. The caller must run more frames before it checks the payment.
    void WatchVideo() {
        world->RunFor(0.6);  // loaded
        ASSERT_TRUE(ReklamStart::VideoGoster());
    }

    std::unique_ptr<engine::World> world;
    int interstitialsShown = 0;
};

TEST_F(ReklamTest, EveryFifthWinShowsTheInterstitialAndLossesDoNotCount) {
    StartAdverts();
    world->RunFor(0.6);
    // Four wins bring the count to 4, and the two losses leave it there. The next win makes five,
    // which shows the advert and sets the count back to 0.
    for (int win = 1; win <= 4; ++win) EndBattle(true);
    EndBattle(false);
    EndBattle(false);
    EXPECT_EQ(interstitialsShown, 0);
    EXPECT_EQ(ReklamStart::FullScrean_int, 4);
    EXPECT_TRUE(ReklamMenagerLevel::oyunBitti);
    EndBattle(true);
    EXPECT_EQ(interstitialsShown, 1);
    EXPECT_EQ(ReklamStart::FullScrean_int, 0);
    // Closed, it loaded again: the next round of five shows the next one.
    for (int win = 1; win <= 5; ++win) EndBattle(true);
    EXPECT_EQ(interstitialsShown, 2);
}

TEST_F(ReklamTest, AnInterstitialNotReadyOnTheFifthWinIsTriedOnTheSixth) {
    // Set before StartAdverts, because the request is made there. The fifth battle ends after
    // about 6.1 s, before the 6.5 s are over, and the sixth after about 7.3 s. The count stays at
    // 5 in between, so the sixth win can still show the advert.
    engine::AdNetwork::settings().loadSeconds = 6.5;
    StartAdverts();
    for (int win = 1; win <= 5; ++win) EndBattle(true);  // about 6 s: still loading
    EXPECT_EQ(interstitialsShown, 0);
    EXPECT_EQ(ReklamStart::FullScrean_int, 5);
    EndBattle(true);
    EXPECT_EQ(interstitialsShown, 1);
    EXPECT_EQ(ReklamStart::FullScrean_int, 0);
}

TEST_F(ReklamTest, AFailedInterstitialIsRequestedAgainByTheNextWin) {
    // Both requests made by StartAdverts fail, and the five wins that follow find nothing to show.
    engine::AdNetwork::settings().available = false;
    StartAdverts();
    for (int win = 1; win <= 5; ++win) EndBattle(true);
    EXPECT_EQ(interstitialsShown, 0);
    engine::AdNetwork::settings().available = true;
    // The sixth win has no advert to show but starts a new request, which loads while the battle
    // runs out. The seventh win then shows it, so being past five must not stop the showing.
    EndBattle(true);  // asks for a new one
    EndBattle(true);
    EXPECT_EQ(interstitialsShown, 1);
}

TEST_F(ReklamTest, ARewardAfterAWinAddsToTheStoredCoinsAndToThePanelOnce) {
    StartAdverts();
    ReklamMenagerLevel* level = NewBattle();
    level->ToplamPara->text = "150";
    level->SonucBildir(true);
    level->OyunBitti();
    world->RunFor(1.1);
    WatchVideo();
    world->RunFor(0.3);
    // The panel goes from 150 to 400 and the stored coins from 1000 to 1250. SonucBildir(true)
    // chose the win text, so the loss text stays at "0".
    EXPECT_EQ(level->ToplamPara->text, "400");
    EXPECT_EQ(level->ToplamParaGameOver->text, "0");
    EXPECT_FLOAT_EQ(Preferences::GetFloat(PrefKeys::para), 1250);
    // Runs on for a second to catch a reward that is still pending and gets paid again in a later
    // frame.
    world->RunFor(1);
    EXPECT_FLOAT_EQ(Preferences::GetFloat(PrefKeys::para), 1250) << "paid twice";
    EXPECT_FLOAT_EQ(level->videoOdulu, 250);
}

TEST_F(ReklamTest, ATotalShownAsAGainStaysAGainAfterTheVideo) {
    StartAdverts();
    ReklamMenagerLevel* level = NewBattle();
    level->ToplamPara->text = "+60";
    level->SonucBildir(true);
    level->OyunBitti();
    world->RunFor(1.1);
    WatchVideo();
    world->RunFor(0.3);
    // 60 + 250 = 310, and the leading plus sign is kept.
    EXPECT_EQ(level->ToplamPara->text, "+310");
}

TEST_F(ReklamTest, APanelTextThatIsNotANumberStaysButTheCoinsAreStored) {
    StartAdverts();
    ReklamMenagerLevel* level = NewBattle();
    level->ToplamParaGameOver->text = "12 coins";
    level->SonucBildir(false);
    WatchVideo();
    world->RunFor(0.3);
    // The reward is stored even though 250 cannot be added to this text; the text is left as it
    // was and not overwritten.
    EXPECT_EQ(level->ToplamParaGameOver->text, "12 coins");
    EXPECT_FLOAT_EQ(Preferences::GetFloat(PrefKeys::para), 1250);
}

TEST_F(ReklamTest, TheOfferLookFollowsTheResultAndTheVideo) {
    StartAdverts();
    ReklamMenagerLevel* level = NewBattle();
    level->SonucBildir(false);
    world->RunFor(0.7);
    EXPECT_FALSE(level->videoAktif->activeSelf());
    EXPECT_TRUE(level->videoAktifGameOver->activeSelf());
    // Set by hand, with no video shown, to prove that this flag alone takes the offer away.
    level->videoGosterildimi = true;
    world->RunFor(0.1);
    EXPECT_FALSE(level->videoAktifGameOver->activeSelf());
}

TEST_F(ReklamTest, ARewardInTheMenuPaysBothTextsAndTheShopBalanceOnceWhoeverPollsFirst) {
    float shopBalance = -1;
    UserLogin::ShopCoinHooks::SetShopBalanceSetter([&](float b) { shopBalance = b; });
    StartAdverts();
    auto* menu = GameObject::Create("ReklamMenager")->AddComponent<ReklamMenager>();
    menu->GenelPara = NewText("genel", "1000");
    menu->SatisGenelPara = NewText("satis", "1000");
    // A battle controller in the same frame loop competes for the same reward.
    ReklamMenagerLevel* level = NewBattle();
    level->SonucBildir(true);
    // Set directly, because this test does not call OyunBitti.
    ReklamMenagerLevel::oyunBitti = true;
    WatchVideo();
    world->RunFor(0.5);
    EXPECT_FLOAT_EQ(Preferences::GetFloat(PrefKeys::para), 1250);
    bool menuPaid = menu->GenelPara->text == "1250";
    bool battlePaid = level->ToplamPara->text == "250";
    // Comparing the two flags for inequality fails both when neither consumer pays and when both
    // do. Which of them wins is left open, so the shop balance is checked just for the case where
    // the menu paid.
    EXPECT_NE(menuPaid, battlePaid) << "exactly one consumer takes the reward";
    if (menuPaid) {
        EXPECT_EQ(menu->SatisGenelPara->text, "1250");
        EXPECT_FLOAT_EQ(shopBalance, 1250);
    }
}

TEST_F(ReklamTest, AVideoStartedFromAButtonPaysThatButtonsConsumer) {
    StartAdverts();
    auto* menu = GameObject::Create("ReklamMenager")->AddComponent<ReklamMenager>();
    menu->GenelPara = NewText("genel", "1000");
    ReklamMenagerLevel* level = NewBattle();
    level->SonucBildir(true);
    ReklamMenagerLevel::oyunBitti = true;
    world->RunFor(0.6);

    // The battle started this video, so its panel goes to 250 while the menu text stays at 1000,
    // although the stored coins are now 1250.
    level->VideoIzle();
    world->RunFor(0.3);
    EXPECT_EQ(level->ToplamPara->text, "250");
    EXPECT_EQ(menu->GenelPara->text, "1000");

    world->RunFor(0.6);  // the next video loaded
    menu->VideoIzle();
    world->RunFor(0.3);
    // The menu shows the stored total, 1250 + 250 = 1500, and not its own old text plus 250, which
    // would be 1250.
    EXPECT_EQ(menu->GenelPara->text, "1500");
    EXPECT_EQ(level->ToplamPara->text, "250");

    // The consumer that started a video is gone before it paid: the reward goes to whoever is left.
    world->RunFor(0.6);
    menu->VideoIzle();
    // Destroyed before another frame runs, so the menu never gets to collect. The battle panel
    // takes the reward, 250 + 250 = 500, and the stored total ends at 1000 + 3 * 250 = 1750.
    engine::Object::Destroy(menu->gameObject());
    world->RunFor(0.3);
    EXPECT_EQ(level->ToplamPara->text, "500");
    EXPECT_FLOAT_EQ(Preferences::GetFloat(PrefKeys::para), 1750);
}

TEST_F(ReklamTest, WithoutAdvertsTheWatchButtonShowsItsUnavailableLook) {
    engine::AdNetwork::settings().available = false;
    StartAdverts();
    auto* menu = GameObject::Create("ReklamMenager")->AddComponent<ReklamMenager>();
    menu->videoAktif = GameObject::Create("aktif");
    menu->videoPasif = GameObject::Create("pasif");
    world->RunFor(2);
    EXPECT_FALSE(menu->videoAktif->activeSelf());
    EXPECT_TRUE(menu->videoPasif->activeSelf());
    // Pressing the button with no video loaded must neither pay nor leave a reward waiting.
    menu->VideoIzle();
    world->RunFor(0.2);
    EXPECT_FLOAT_EQ(Preferences::GetFloat(PrefKeys::para), 1000);

    engine::AdNetwork::settings().available = true;
    world->RunFor(1.5);  // the retry after the last failure loads
    EXPECT_TRUE(menu->videoAktif->activeSelf());
    EXPECT_FALSE(menu->videoPasif->activeSelf());
}

TEST_F(ReklamTest, ASecondAdvertObjectRemovesItself) {
    ReklamStart* first = StartAdverts();
    engine::Ref<GameObject> second = GameObject::Create("ReklamStart");
    second->AddComponent<ReklamStart>();
    world->RunFrames(1);
    // The later object gives way: Instance must keep pointing at the first one, which holds the
    // requested adverts.
    EXPECT_EQ(ReklamStart::Instance, first);
    // A handle, not a pointer: the copy is gone by the end of the frame.
    EXPECT_FALSE(second) << "the second advert object is still there";
}

}  // namespace
