/*
 * Offers reach BonusSuper as JSON text, either downloaded from a loopback server or handed
 * straight to Isle, and these tests check which are armed, shown, paid or refused. An armed offer
 * waits, frame by frame, for the static flag ReklamStart::videoReveded; once that is set, it
 * credits a preference and stores its kod. OpenMenu replaces the world but leaves the preferences
 * alone, so calling it twice in a test plays two starts of the app on one save. Refusals show up
 * as warnings, which the fixture's log sink collects for the tests to compare.
 */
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
#include "support/LoopbackHttp.h"

using engine::GameObject;
using engine::Preferences;

namespace {

// The studio's server on loopback, serving one offer file; an endless one goes on with spaces for ever.
class StudioServer {
  public:
    // The route is registered before the server starts, so the first request already finds it. The
    // handler captures this and works on the object's own fields.
    explicit StudioServer(std::string offer, bool endless = false) : offer_(std::move(offer)) {
        http_.server.Get("/bonus-android.txt", [this, endless](const httplib::Request&,
                                                               httplib::Response& res) {
            // Counted on arrival, before any body is sent, so AwaitDownload notices the request
            // even while an endless answer is still streaming.
            ++hits;
            if (!endless) return res.set_content(offer_, "text/plain");
            // Offset 0 sends the offer itself and later calls send 65536 spaces each. Spaces after
            // a JSON value are legal, so the text stays well formed and its length is the reason
            // for a refusal: the offer plus 16 such blocks passes 1048576 bytes.
            res.set_chunked_content_provider("text/plain", [this](size_t offset, httplib::DataSink& sink) {
                const std::string chunk = offset == 0 ? offer_ : std::string(64 * 1024, ' ');
                // Returning false ends the stream, either because the server is going away or
                // because the client has hung up and the write failed.
                return !stopping_ && sink.write(chunk.data(), chunk.size());
            });
        });
        http_.Start();
    }
    // The destructor body runs before any member is destroyed, so an endless answer is told to end
    // before http_ is torn down.
    ~StudioServer() { stopping_ = true; }
    std::string Url() const { return http_.Url("/"); }
    std::atomic<int> hits{0};

  private:
    std::atomic<bool> stopping_{false};
    std::string offer_;
    // Declared last and therefore destroyed first: the handler reads offer_ and stopping_, which
    // must outlive the server.
    testsupport::LoopbackHttp http_;
};

// Keeps the process-wide state (language, ad network, log sink, video flag) from leaking between
// tests. Objects belong to world_, so a BonusSuper pointer is valid until the next OpenMenu.
class BonusSuperTest : public FreshSaveFixture {
  protected:
    void SetUp() override {
        FreshSaveFixture::SetUp();
        engine::Localization::SetLanguage("en");
        engine::AdNetwork::Reset();
        // These are statics that outlive a world; a flag left over from an earlier test would
        // claim the next armed offer at once.
        ReklamStart::videoReveded = false;
        ReklamStart::videoIsteyen = nullptr;
        // The lambda holds this, so TearDown has to put the previous sink back before the fixture
        // dies. The line is a borrowed view and is copied into a string; other levels are dropped.
        previousSink_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
        });
    }
    void TearDown() override {
        // The world goes while the sink is still in place, so anything its objects log on the way
        // out lands in a live fixture.
        world_.reset();
        engine::Log::SetSink(previousSink_);
        engine::AdNetwork::Reset();
        ReklamStart::videoReveded = false;
        engine::Localization::Reset();
        FreshSaveFixture::TearDown();
    }
    // One start of the app's menu: a fresh frame loop and an offer object fetching from `address`.
    BonusSuper* OpenMenu(const std::string& address) {
        // The old world is destroyed before the new one is built; a plain assignment from
        // make_unique would have both alive for a moment.
        world_.reset();
        world_ = std::make_unique<engine::World>();
        world_->AddModule<engine::HttpModule>();
        world_->AddModule<engine::AdNetworkModule>();
        auto* offer = GameObject::Create("BonusSuper")->AddComponent<BonusSuper>();
        // The fields are filled in before a frame runs, because Start, on the first frame, already
        // uses the address.
        offer->adres = address;
        offer->PanelBonusSuper = GameObject::Create("PanelBonusSuper");
        offer->genelParaText = GameObject::Create("para")->AddComponent<engine::Text>();
        offer->paraText = GameObject::Create("paraText")->AddComponent<engine::Text>();
        offer->odulIpucu = GameObject::Create("SuperOdulIpucu");
        // Hidden at first, so a test that finds it active knows that the payout showed it.
        offer->odulIpucu->SetActive(false);
        offer->odulYazi = GameObject::Create("yazi")->AddComponent<engine::Text>();
        return offer;
    }
    // Runs frames until the download has answered (or a second of wall time has passed).
    void AwaitDownload(StudioServer& server) {
        // Read before the first frame, since that frame sends the request and a quick server could
        // count it at once. A difference is what matters, because one server may serve several
        // menus.
        const int before = server.hits;
        world_->RunFrames(1);  // Start sends the request
        // Both conditions are needed: the count says the request arrived, InFlight says the
        // transfer is over. 200 rounds of 5 ms make the one second. Running out of time raises no
        // failure here; the caller's expectations have to notice.
        for (int i = 0; i < 200 && (server.hits == before || engine::Http::InFlight() > 0); ++i) {
            world_->RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        world_->RunFrames(2);
    }

    std::vector<std::string> warnings;
    engine::Log::Sink previousSink_;
};

// Follows one kod through its whole life. The claim pays 1 + 3 = 4 potions, and the stored kod is
// what keeps the second start from arming the same file again.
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
    // The kod serves as both key and value of the claim marker, which is why a kod may not equal a
    // key that is already in use.
    EXPECT_EQ(Preferences::GetString("superbonus-potion-3"), "superbonus-potion-3");
    // The player is told what arrived, for a moment.
    EXPECT_TRUE(offer->odulIpucu->activeSelf());
    EXPECT_EQ(offer->odulYazi->text, "Super bonus: +3 Potion");
    world_->RunFor(BonusSuper::kOdulIpucuSaniye);
    EXPECT_FALSE(offer->odulIpucu->activeSelf());

    // A second video is somebody else's reward.
    ReklamStart::videoReveded = true;
    // Without an armed offer the flag must stay set, or this object would swallow a reward that
    // another part of the game is waiting for.
    world_->RunFor(0.2);
    EXPECT_FLOAT_EQ(Preferences::GetFloat(PrefKeys::iksir), 4);
    EXPECT_TRUE(ReklamStart::videoReveded);
    ReklamStart::videoReveded = false;

    // The next start downloads the same file and shows nothing.
    offer = OpenMenu(server.Url());
    AwaitDownload(server);
    // Two hits prove that the second start really downloaded the file, so the unarmed offer comes
    // from the stored kod and not from a failed request.
    EXPECT_EQ(server.hits, 2);
    EXPECT_FALSE(offer->jsunYuklendi);
    // An already claimed offer is passed over silently. The message part is evaluated on failure
    // alone, when the list has a front element.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// The offer at the head of the stream is valid and would pay 500 coins; a download cut off at the
// limit must not be parsed for what did arrive.
TEST_F(BonusSuperTest, AnOfferFileWithoutEndIsCutOffAndPaysNothing) {
    StudioServer server(R"({"aktif":1,"tur":5,"onek":"+","bonus":500,"kod":"coins-endless"})", true);
    engine::LogCapture log;
    BonusSuper* offer = OpenMenu(server.Url());
    AwaitDownload(server);
    EXPECT_FALSE(offer->jsunYuklendi);
    ReklamStart::videoReveded = true;
    world_->RunFor(0.2);
    // Asks for the key rather than its value, so even a credit of zero would be noticed.
    EXPECT_FALSE(Preferences::HasKey(PrefKeys::para)) << "nothing was credited";
    EXPECT_FALSE(Preferences::HasKey("coins-endless"));
    EXPECT_TRUE(log.Contains("the answer passed the limit of 1048576 bytes; the transfer was aborted"))
        << log.Text();
    ReklamStart::videoReveded = false;
}

TEST_F(BonusSuperTest, ACoinOfferPaysIntoTheStoredBalanceAndItsText) {
    Preferences::SetFloat(PrefKeys::para, 100);
    BonusSuper* offer = OpenMenu("");
    // Isle takes the text directly and arms the offer at once, before any frame has run. The claim
    // then adds 500 to the stored 100, and the text shows 600 without decimals.
    offer->Isle(R"({"aktif":1,"tur":5,"onek":"+","bonus":500,"kod":"coins-500"})");
    ASSERT_TRUE(offer->jsunYuklendi);
    ReklamStart::videoReveded = true;
    world_->RunFor(0.2);
    EXPECT_FLOAT_EQ(Preferences::GetFloat(PrefKeys::para), 600);
    EXPECT_EQ(offer->genelParaText->text, "600");
}

TEST_F(BonusSuperTest, TheCloseButtonHidesTheOfferForThisVisitWithoutClaimingIt) {
    // With no loading time the video is ready within the first 0.2 seconds; the panel needs both
    // an armed offer and a loaded video.
    engine::AdNetwork::settings().loadSeconds = 0;
    engine::RewardedVideoAd::Instance().LoadAd({}, "unit-rewarded");
    BonusSuper* offer = OpenMenu("");
    offer->Isle(R"({"aktif":1,"tur":1,"onek":"+","bonus":2,"kod":"shield-2"})");
    world_->RunFor(0.2);
    ASSERT_TRUE(engine::RewardedVideoAd::Instance().IsLoaded());
    ASSERT_TRUE(offer->PanelBonusSuper->activeSelf()) << "an armed offer with a video shows";

    offer->Kapat();
    // Runs on for many frames after closing, because the conditions for showing the panel still
    // hold and a later frame could open it again.
    world_->RunFor(0.5);
    EXPECT_FALSE(offer->PanelBonusSuper->activeSelf()) << "closed, it stays hidden while the menu is open";
    EXPECT_TRUE(offer->jsunYuklendi);
    EXPECT_FALSE(Preferences::HasKey("shield-2")) << "closing is not claiming";

    // The next visit of the menu shows it again.
    offer = OpenMenu("");
    // The same kod arms again because closing stored nothing. The video is not loaded a second
    // time; the one from the first visit still counts.
    offer->Isle(R"({"aktif":1,"tur":1,"onek":"+","bonus":2,"kod":"shield-2"})");
    world_->RunFor(0.2);
    EXPECT_TRUE(offer->PanelBonusSuper->activeSelf());
}

TEST_F(BonusSuperTest, OffersThatCouldHarmTheSaveOrMakeNoSenseAreNotArmed) {
    Preferences::SetString("someone_elses_key", "value");
    // The second field is a piece of the expected warning, so a row passes only when it is refused
    // for the right reason.
    struct Case {
        std::string file;
        const char* why;
    };
    // The large numbers are picked for what 32 bits would leave of them: 4294967301 is 2^32 + 5
    // and would wrap to a valid bonus of 5, 4294967298 to tur 2, 4294967297 to aktif 1.
    // 18446744073709551615 does not fit a signed 64-bit number either. 1e3 equals 1000 but is not
    // written as a whole number. The line break in a kod appears as a question mark, which keeps
    // the warning on one line.
    const Case cases[] = {
        {"not json at all", "unreadable"},
        {R"({"aktif":1,"tur":"2","bonus":3,"kod":"x1"})", "unreadable"},
        {R"({"aktif":1,"tur":2,"bonus":3,"kod":""})", "no kod"},
        {R"({"aktif":1,"tur":5,"bonus":3,"kod":"para"})", "preference key of the game"},
        {R"({"aktif":1,"tur":1,"bonus":3,"kod":"koruma"})", "preference key of the game"},
        {R"({"aktif":1,"tur":1,"bonus":3,"kod":"user_last_account"})", "preference key of the game"},
        {R"({"aktif":1,"tur":1,"bonus":3,"kod":"AdFilter_Count_1"})", "preference key of the game"},
        {R"({"aktif":1,"tur":1,"bonus":3,"kod":"someone_elses_key"})", "in use"},
        // Keys of every layer, stored or not yet: the currency country of a guest, the language, the A/B
        // data, the credited orders, an account slot, an advert placement's daily count.
        {R"({"aktif":1,"tur":1,"bonus":3,"kod":"_CurrencyCountryCodeuserY"})", "preference key of the game"},
        {R"({"aktif":1,"tur":1,"bonus":3,"kod":"localization.language"})", "preference key of the game"},
        {R"({"aktif":1,"tur":1,"bonus":3,"kod":"AbGameCoreData"})", "preference key of the game"},
        {R"({"aktif":1,"tur":1,"bonus":3,"kod":"webPayCredited"})", "preference key of the game"},
        {R"({"aktif":1,"tur":1,"bonus":3,"kod":"cur_login_idplayer@example.com"})", "not 1 to 64 letters"},
        {R"({"aktif":1,"tur":1,"bonus":3,"kod":"cur_login_iduserY"})", "preference key of the game"},
        {R"({"aktif":1,"tur":1,"bonus":3,"kod":"Daily_Count_Interstitial"})", "preference key of the game"},
        {R"({"aktif":1,"tur":1,"bonus":3,"kod":"MusicPreference"})", "preference key of the game"},
        // Only a plain name of at most 64 characters.
        {R"({"aktif":1,"tur":1,"bonus":3,"kod":"two words"})",
         "its kod \"two words\" is not 1 to 64 letters"},
        {R"({"aktif":1,"tur":1,"bonus":3,"kod":"../para"})", "is not 1 to 64 letters"},
        {R"({"aktif":1,"tur":1,"bonus":3,"kod":"caf\u00e9"})", "is not 1 to 64 letters"},
        {R"({"aktif":1,"tur":1,"bonus":3,"kod":"line\nbreak"})", "its kod \"line?break\" is not"},
        {R"({"aktif":1,"tur":1,"bonus":3,"kod":")" + std::string(65, 'k') + R"("})",
         "is not 1 to 64 letters"},
        {R"({"aktif":1,"tur":1,"bonus":0,"kod":"x2"})", "its bonus 0 is not 1 to 1000000"},
        {R"({"aktif":1,"tur":1,"bonus":-5,"kod":"x3"})", "its bonus -5 is not 1 to 1000000"},
        {R"({"aktif":1,"tur":0,"bonus":3,"kod":"x4"})", "its tur 0 is not 1 to 5"},
        {R"({"aktif":1,"tur":6,"bonus":3,"kod":"x5"})", "its tur 6 is not 1 to 5"},
        // Numbers past 32 bits are refused as they are, never read as their wrapped rest.
        {R"({"aktif":1,"tur":5,"bonus":4294967301,"kod":"x7"})", "its bonus 4294967301 is not 1 to 1000000"},
        {R"({"aktif":1,"tur":5,"bonus":1099511627776,"kod":"x8"})", "its bonus 1099511627776 is not 1 to"},
        {R"({"aktif":1,"tur":4294967298,"bonus":3,"kod":"x9"})", "its tur 4294967298 is not 1 to 5"},
        {R"({"aktif":4294967297,"tur":1,"bonus":3,"kod":"x10"})", "its aktif 4294967297 is not 0 or 1"},
        {R"({"aktif":1,"tur":1,"bonus":18446744073709551615,"kod":"x11"})",
         "\"bonus\" is 18446744073709551615, past 64 bits"},
        {R"({"aktif":1,"tur":1,"bonus":1e3,"kod":"x12"})", "\"bonus\" is not a whole number"},
    };
    // Every row gets a new menu and an empty warning list, so neither an armed offer nor a message
    // can carry over from the row before.
    for (const Case& c : cases) {
        warnings.clear();
        BonusSuper* offer = OpenMenu("");
        offer->Isle(c.file);
        EXPECT_FALSE(offer->jsunYuklendi) << c.file;
        // Exactly one warning per refusal. This has to be an ASSERT, as the next line reads the
        // first element.
        ASSERT_EQ(warnings.size(), 1u) << c.file;
        EXPECT_NE(warnings[0].find(c.why), std::string::npos) << warnings[0];
    }
    EXPECT_EQ(Preferences::GetString("someone_elses_key"), "value");
    EXPECT_FALSE(Preferences::HasKey(PrefKeys::para));

    // The longest plain name is a kod like any other.
    BonusSuper* longest = OpenMenu("");
    // 64 characters is the last length allowed; the table holds the 65 that are refused. There is
    // no onek here, so an offer can be armed without one.
    longest->Isle(R"({"aktif":1,"tur":1,"bonus":3,"kod":")" + std::string(64, 'k') + R"("})");
    EXPECT_TRUE(longest->jsunYuklendi);

    // An offer that is off is not armed and needs no word.
    warnings.clear();
    BonusSuper* off = OpenMenu("");
    // Off is a regular state of the file and not a mistake in it, hence no warning.
    off->Isle(R"({"aktif":0,"tur":1,"bonus":3,"kod":"x6"})");
    EXPECT_FALSE(off->jsunYuklendi);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(BonusSuperTest, PlainHttpToAnotherHostIsNotFetched) {
    BonusSuper* offer = OpenMenu("http://studio.example/");
    world_->RunFrames(3);
    EXPECT_FALSE(offer->jsunYuklendi);
    int errors = 0;
    // rfind with position 0 tests for a prefix. The refusal arrives at warning level although its
    // text starts with ERROR, and a single one in three frames shows that the request is not
    // repeated every frame.
    for (const auto& w : warnings)
        errors += w.rfind("ERROR: plain http refused for studio.example", 0) == 0 ? 1 : 0;
    EXPECT_EQ(errors, 1) << testing::PrintToString(warnings);
}

}  // namespace
