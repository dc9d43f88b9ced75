#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BattleFixture.h"
#include "battle/BonusSuper.h"
#include "engine/core/Log.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/AdNetworkModule.h"
#include "engine/platform/Advert.h"
#include "engine/platform/HttpModule.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Text.h"
#include "meta/ReklamStart.h"

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#error "battle_tests must link cpp-httplib through pkg-config"
#endif
#include <httplib.h>

using engine::GameObject;
using engine::Preferences;

namespace {

// The studio's server on loopback, serving one offer file.
class StudioServer {
  public:
    explicit StudioServer(std::string offer) : offer_(std::move(offer)) {
        server_.set_keep_alive_max_count(1);
        server_.Get("/bonus-android.txt", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content(offer_, "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (port_ > 0 && !server_.is_running()) std::this_thread::yield();
    }
    ~StudioServer() {
        server_.stop();
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    std::atomic<int> hits{0};

  private:
    std::string offer_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
};

class BonusSuperTest : public FreshSaveFixture {
  protected:
    void SetUp() override {
        FreshSaveFixture::SetUp();
        engine::Localization::SetLanguage("en");
        engine::AdNetwork::Reset();
        ReklamStart::videoReveded = false;
        ReklamStart::videoIsteyen = nullptr;
        previousSink_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
        });
    }
    void TearDown() override {
        world_.reset();
        engine::Log::SetSink(previousSink_);
        engine::AdNetwork::Reset();
        ReklamStart::videoReveded = false;
        engine::Localization::Reset();
        FreshSaveFixture::TearDown();
    }
    // One start of the app's menu: a fresh frame loop and an offer object fetching from `address`.
    BonusSuper* OpenMenu(const std::string& address) {
        world_.reset();
        world_ = std::make_unique<engine::World>();
        world_->AddModule<engine::HttpModule>();
        world_->AddModule<engine::AdNetworkModule>();
        auto* offer = GameObject::Create("BonusSuper")->AddComponent<BonusSuper>();
        offer->adres = address;
        offer->PanelBonusSuper = GameObject::Create("PanelBonusSuper");
        offer->genelParaText = GameObject::Create("para")->AddComponent<engine::Text>();
        offer->paraText = GameObject::Create("paraText")->AddComponent<engine::Text>();
        offer->odulIpucu = GameObject::Create("SuperOdulIpucu");
        offer->odulIpucu->SetActive(false);
        offer->odulYazi = GameObject::Create("yazi")->AddComponent<engine::Text>();
        return offer;
    }
    // Runs frames until the download has answered (or a second of wall time has passed).
    void AwaitDownload(StudioServer& server) {
        const int before = server.hits;
        world_->RunFrames(1);  // Start sends the request
        for (int i = 0; i < 200 && (server.hits == before || engine::Http::InFlight() > 0); ++i) {
            world_->RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        world_->RunFrames(2);
    }

    std::unique_ptr<engine::World> world_;
    std::vector<std::string> warnings;
    engine::Log::Sink previousSink_;
};

TEST_F(BonusSuperTest, AnOfferIsArmedOnceClaimedOnceAndNotAgainOnTheNextStart) {
    StudioServer server(R"({"aktif":1,"tur":2,"onek":"+","bonus":3,"kod":"superbonus-potion-3"})");
    Preferences::SetFloat(PrefKeys::iksir, 1);
    BonusSuper* offer = OpenMenu(server.Url());
    AwaitDownload(server);
    ASSERT_TRUE(offer->jsunYuklendi);
    EXPECT_EQ(offer->paraText->text, "+3");

    ReklamStart::videoReveded = true;  // a rewarded video was watched
    world_->RunFor(0.2);
    EXPECT_FLOAT_EQ(Preferences::GetFloat(PrefKeys::iksir), 4);
    EXPECT_FALSE(offer->jsunYuklendi);
    EXPECT_FALSE(ReklamStart::videoReveded) << "the reward was taken";
    EXPECT_EQ(Preferences::GetString("superbonus-potion-3"), "superbonus-potion-3");
    // The player is told what arrived, for a moment.
    EXPECT_TRUE(offer->odulIpucu->activeSelf());
    EXPECT_EQ(offer->odulYazi->text, "Super bonus: +3 Potion");
    world_->RunFor(BonusSuper::kOdulIpucuSaniye);
    EXPECT_FALSE(offer->odulIpucu->activeSelf());

    // A second video is somebody else's reward.
    ReklamStart::videoReveded = true;
    world_->RunFor(0.2);
    EXPECT_FLOAT_EQ(Preferences::GetFloat(PrefKeys::iksir), 4);
    EXPECT_TRUE(ReklamStart::videoReveded);
    ReklamStart::videoReveded = false;

    // The next start downloads the same file and shows nothing.
    offer = OpenMenu(server.Url());
    AwaitDownload(server);
    EXPECT_EQ(server.hits, 2);
    EXPECT_FALSE(offer->jsunYuklendi);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(BonusSuperTest, ACoinOfferPaysIntoTheStoredBalanceAndItsText) {
    Preferences::SetFloat(PrefKeys::para, 100);
    BonusSuper* offer = OpenMenu("");
    offer->Isle(R"({"aktif":1,"tur":5,"onek":"+","bonus":500,"kod":"coins-500"})");
    ASSERT_TRUE(offer->jsunYuklendi);
    ReklamStart::videoReveded = true;
    world_->RunFor(0.2);
    EXPECT_FLOAT_EQ(Preferences::GetFloat(PrefKeys::para), 600);
    EXPECT_EQ(offer->genelParaText->text, "600");
}

TEST_F(BonusSuperTest, TheCloseButtonHidesTheOfferForThisVisitWithoutClaimingIt) {
    engine::AdNetwork::settings().loadSeconds = 0;
    engine::RewardedVideoAd::Instance().LoadAd({}, "unit-rewarded");
    BonusSuper* offer = OpenMenu("");
    offer->Isle(R"({"aktif":1,"tur":1,"onek":"+","bonus":2,"kod":"shield-2"})");
    world_->RunFor(0.2);
    ASSERT_TRUE(engine::RewardedVideoAd::Instance().IsLoaded());
    ASSERT_TRUE(offer->PanelBonusSuper->activeSelf()) << "an armed offer with a video shows";

    offer->Kapat();
    world_->RunFor(0.5);
    EXPECT_FALSE(offer->PanelBonusSuper->activeSelf()) << "closed, it stays hidden while the menu is open";
    EXPECT_TRUE(offer->jsunYuklendi);
    EXPECT_FALSE(Preferences::HasKey("shield-2")) << "closing is not claiming";

    // The next visit of the menu shows it again.
    offer = OpenMenu("");
    offer->Isle(R"({"aktif":1,"tur":1,"onek":"+","bonus":2,"kod":"shield-2"})");
    world_->RunFor(0.2);
    EXPECT_TRUE(offer->PanelBonusSuper->activeSelf());
}

TEST_F(BonusSuperTest, OffersThatCouldHarmTheSaveOrMakeNoSenseAreNotArmed) {
    Preferences::SetString("someone_elses_key", "value");
    struct Case {
        const char* file;
        const char* why;
    };
    const Case cases[] = {
        {"not json at all", "unreadable"},
        {R"({"aktif":1,"tur":"2","bonus":3,"kod":"x1"})", "unreadable"},
        {R"({"aktif":1,"tur":2,"bonus":3,"kod":""})", "no kod"},
        {R"({"aktif":1,"tur":5,"bonus":3,"kod":"para"})", "preference key of the game"},
        {R"({"aktif":1,"tur":1,"bonus":3,"kod":"koruma"})", "preference key of the game"},
        {R"({"aktif":1,"tur":1,"bonus":3,"kod":"user_last_account"})", "preference key of the game"},
        {R"({"aktif":1,"tur":1,"bonus":3,"kod":"AdFilter_Count_1"})", "preference key of the game"},
        {R"({"aktif":1,"tur":1,"bonus":3,"kod":"someone_elses_key"})", "in use"},
        {R"({"aktif":1,"tur":1,"bonus":0,"kod":"x2"})", "not above 0"},
        {R"({"aktif":1,"tur":1,"bonus":-5,"kod":"x3"})", "not above 0"},
        {R"({"aktif":1,"tur":0,"bonus":3,"kod":"x4"})", "not 1 to 5"},
        {R"({"aktif":1,"tur":6,"bonus":3,"kod":"x5"})", "not 1 to 5"},
    };
    for (const Case& c : cases) {
        warnings.clear();
        BonusSuper* offer = OpenMenu("");
        offer->Isle(c.file);
        EXPECT_FALSE(offer->jsunYuklendi) << c.file;
        ASSERT_EQ(warnings.size(), 1u) << c.file;
        EXPECT_NE(warnings[0].find(c.why), std::string::npos) << warnings[0];
    }
    EXPECT_EQ(Preferences::GetString("someone_elses_key"), "value");
    EXPECT_FALSE(Preferences::HasKey(PrefKeys::para));

    // An offer that is off is not armed and needs no word.
    warnings.clear();
    BonusSuper* off = OpenMenu("");
    off->Isle(R"({"aktif":0,"tur":1,"bonus":3,"kod":"x6"})");
    EXPECT_FALSE(off->jsunYuklendi);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(BonusSuperTest, PlainHttpToAnotherHostIsNotFetched) {
    BonusSuper* offer = OpenMenu("http://studio.example/");
    world_->RunFrames(3);
    EXPECT_FALSE(offer->jsunYuklendi);
    int errors = 0;
    for (const auto& w : warnings)
        errors += w.rfind("ERROR: plain http refused for studio.example", 0) == 0 ? 1 : 0;
    EXPECT_EQ(errors, 1) << testing::PrintToString(warnings);
}

}  // namespace
