/*
 * Exercises the advert placements, the filters that gate them and the SdkAd request functions
 * through a local bridge. A typical test builds a placement, attaches a listener, asks for a show
 * and then runs one frame, because placements handle the bridge's events from a queue and not
 * inside the request. Results are read from recorded events, callback counters, stored preferences
 * and captured log lines. Where a test needs control over the events, it installs its own host
 * with Mgr::SetBridge or sends single events with HostSends.
 */
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "sdk/SdkFixture.h"
#include "sdk/ad/AdEvent.h"
#include "sdk/ad/AdFilterCount.h"
#include "sdk/ad/AdFilterFirstNoShow.h"
#include "sdk/ad/AdFilterTime.h"
#include "sdk/ad/Expand.h"
#include "sdk/ad/SdkAd.h"
#include "sdk/ad/position/BannerAd.h"
#include "sdk/ad/position/FullAd.h"
#include "sdk/ad/position/NativeAd.h"
#include "sdk/ad/position/OpenAd.h"
#include "sdk/ad/position/RewardAd.h"
#include "sdk/prefs/PlayerPrefsMgr.h"

using namespace sdk::ad;
using namespace sdk::ad::position;
using UserLogin::PlayerPrefsMgr;

namespace {

// What a placement's listeners were told, in order.
struct Told {
    // Kept in arrival order, so comparing the whole vector checks the order and also that no event
    // came twice.
    std::vector<AdType> types;
    // The action holds a pointer to this object, so a Told must not be moved or destroyed while
    // events may still reach it.
    AdAction listener() {
        return AdAction([this](int, AdType type) { types.push_back(type); });
    }
};

}  // namespace

// Adds a clock for AdFilterTime that a test moves by hand. The base fixture is set up first and
// torn down last, so the calls made here run while it is ready.
class AdTest : public SdkFixture {
  protected:
    void SetUp() override {
        SdkFixture::SetUp();
        PlayerPrefsMgr::ForgetWrittenKeys();
        // The lambda reads now_ on each call, so a test changes the time by assigning to that
        // field.
        AdFilterTime::SetClock([this] { return now_; });
    }
    void TearDown() override {
        // The clock is static state, while the lambda points at this fixture object. Left
        // installed, it would be called with a dangling pointer by a later test.
        AdFilterTime::SetClock(nullptr);
        SdkFixture::TearDown();
    }
    // Runs a single frame, which is enough to handle the advert events queued so far.
    void NextFrame() { world().RunFrame(1.0 / 60); }

    // Milliseconds. It must not be 0, since a stored "0" means that the placement was never shown.
    int64_t now_ = 1'700'000'000'000;
};

TEST_F(AdTest, EventsPutEachKeyOnceAndWriteJson) {
    AdEvent event;
    event.Put("s", "v")
        .Put("i", 3)
        .Put("l", int64_t{5})
        .Put("b", false)
        .Put("", "ignored")
        .Put12(std::nullopt, "two");
    // Values of each type are written as text, with booleans capitalised. The empty key leaves no
    // entry, and neither does the nullopt, so Put12 adds its second key alone.
    EXPECT_EQ(event.ToString(), R"({"s":"v","i":"3","l":"5","b":"False","ext_key2":"two"})");
    EXPECT_FALSE(event.HasDuplicateKey());
    EXPECT_EQ(Expand::CheckToJson(&event), event.ToString());
    EXPECT_EQ(Expand::CheckToJson(nullptr), "{}");

    engine::LogCapture capture;
    // Repeating a key does not throw here. The event logs an error and remembers which key was
    // repeated, so that a later show can refuse it.
    event.Put1("a").Put1("b");
    EXPECT_TRUE(event.HasDuplicateKey());
    EXPECT_EQ(*event.duplicateKey(), "ext_key1");
    EXPECT_TRUE(capture.Contains("[error] AdEvent: the key \"ext_key1\" is already present"));
}

TEST_F(AdTest, AdvertRequestsCarryTheirKeysAndArguments) {
    SdkTest::NeedLog = true;
    AdEvent event;
    event.Put("e", "1");
    // Each request is paired with the one line it must log: key, position, flag, then the string
    // argument. The visibility calls pass their bool as the flag, and a null event becomes {}. The
    // two counters at the end expect 0, so none of the requests above them may count as a
    // full-screen or rewarded show.
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[] { SdkAd::LoadAd(4); }, "[Do]--ad_loadAd--4--False--"},
        {[] { SdkAd::LoadRewardAd(4); }, "[Do]--ad_loadRewardAd--4--False--"},
        {[] { SdkAd::Load2ShowBanner(4, "{\"b\":1}"); }, "[Do]--ad_load2ShowBanner--4--False--{\"b\":1}"},
        {[] { SdkAd::Load2ShowNative(4, "n"); }, "[Do]--ad_load2ShowNative--4--False--n"},
        {[] { SdkAd::SetBannerVisible(4, true); }, "[Do]--ad_bannerVisible--4--True--"},
        {[] { SdkAd::SetNativteVisible(4, false); }, "[Do]--ad_nativeVisible--4--False--"},
        {[] { SdkAd::UpdateNativeXyWh(4, "f"); }, "[Do]--ad_nativeUpdateXyWh--4--False--f"},
        {[] { SdkAd::CloseAd(4, "c"); }, "[Do]--ad_closeAd--4--False--c"},
        {[] { SdkAd::HadCache(4); }, "[Is]--ad_hadCache--4--=>True"},
        {[] { SdkAd::IsNativeAdFillView(4); }, "[Is]--ad_nativeAdIsFillView--4--=>False"},
        {[&] { SdkAd::AdPageShow(4, &event); }, "[Do]--ad_adPageShow--4--False--{\"e\":\"1\"}"},
        {[] { SdkAd::AdPageClick(4, nullptr); }, "[Do]--ad_adPageClick--4--False--{}"},
        {[] { SdkAd::GetFullAdTimes(); }, "[GetInt]--ad_fullAdTimes--0--=>0"},
        {[] { SdkAd::GetRewardAdTimes(); }, "[GetInt]--ad_rewardAdTimes--0--=>0"},
    };
    // Creates the bridge before the first capture, so that nothing logged during its creation can
    // be mistaken for a request's line.
    Mgr::GetBridge();
    for (const auto& [request, line] : cases) {
        engine::LogCapture capture;
        request();
        EXPECT_EQ(Lines(capture), std::vector<std::string>{"[info] UBridge:" + line});
    }
}

TEST_F(AdTest, AFullScreenShowIsHandledOnTheNextFrameAndCounted) {
    FullAd ad("full", 8);
    // A count filter lets a placement that was never shown pass, so it does not block the show
    // below.
    ad.AddAdFilter({std::make_shared<AdFilterCount>("full", "", 2, false)});
    Told told;
    ad.AddAdListener(told.listener());
    int closed = 0;
    EXPECT_TRUE(ad.CheckShow([&] { ++closed; }));
    EXPECT_TRUE(told.types.empty()) << "events wait for the main-thread queue";
    NextFrame();
    EXPECT_EQ(told.types, (std::vector<AdType>{AdType::AdShow, AdType::AdClose}));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ad.dailyCount(), 1);
    // The raw store has the suffix userY on these keys, while reads through PlayerPrefsMgr use the
    // key without it. The default of -5 tells a stored value from a missing key.
    EXPECT_EQ(engine::Preferences::GetInt("Daily_Count_fulluserY", -5), 1);
    // The show starts the filter's record at 0, from which it counts refused opportunities.
    EXPECT_EQ(engine::Preferences::GetInt("AdFilter_Count__fulluserY", -5), 0);
    // The close event ends the window in which the placement accepts events.
    EXPECT_FALSE(ad.canCallBack());
    EXPECT_EQ(ad.GetFullAdTimes(), 1);

    // The key is built from the placement's name, so a second object with the same name reads the
    // same count.
    FullAd again("full", 8);
    EXPECT_EQ(again.dailyCount(), 1) << "the count survives the placement";
}

TEST_F(AdTest, TheCountFilterRefusesNOpportunitiesAfterEachShow) {
    FullAd ad("count", 1);
    AdFilterCount filter("count", "", 2, false);
    EXPECT_TRUE(filter.Filter(ad)) << "never shown";
    filter.OnShow(ad);
    std::vector<bool> answers;
    // With a target of 2 the record runs 0, 1, 2. The first two checks find it below the target,
    // refuse and raise it; the third finds the target reached and allows.
    for (int i = 0; i < 4; ++i) answers.push_back(filter.Filter(ad));
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(filter.GetRecordKey(), "AdFilter_Count__count");

    // This show puts the record back to 0. If Reset cleared it despite the false flag, the next
    // check would see a placement never shown and allow it.
    filter.OnShow(ad);
    filter.Reset();
    EXPECT_FALSE(filter.Filter(ad)) << "no daily reset without the flag";
    // Same name, hence the same stored record as the filter above, but with the daily flag set.
    // Its Reset therefore clears what the other filter left behind.
    AdFilterCount daily("count", "", 2, true);
    daily.Reset();
    EXPECT_TRUE(daily.Filter(ad)) << "a new day starts as never shown";
}

TEST_F(AdTest, TheFirstChecksFilterRefusesTheFirstNChecks) {
    FullAd ad("first", 1);
    AdFilterFirstNoShow filter("first", "", 3, true);
    std::vector<bool> answers;
    for (int i = 0; i < 6; ++i) answers.push_back(filter.Filter(ad));
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false, true, true, true}));
    // Allowed checks are counted as well: six checks leave 6 in the store, not 3.
    EXPECT_EQ(PlayerPrefsMgr::GetInt("AdFilter_First__first"), 6);
    // With the daily flag set, the count starts again and the next check is refused like the very
    // first one.
    filter.Reset();
    EXPECT_FALSE(filter.Filter(ad));
}

TEST_F(AdTest, TheTimeFilterRefusesWithinTheIntervalOfTheLastShow) {
    FullAd ad("time", 1);
    AdFilterTime filter("time", "", 30, true);
    EXPECT_TRUE(filter.Filter(ad)) << "never shown (stored \"0\")";
    filter.OnShow(ad);
    EXPECT_EQ(PlayerPrefsMgr::GetString("AdFilter_Time__time"), std::to_string(now_));
    const int64_t shownAt = now_;
    // The interval is 30 seconds and the distance counts in both directions. 29'999 ms is still
    // refused and 30'000 is allowed; a clock set back by 29 seconds refuses, while one set back by
    // 31 seconds allows, so a large clock change cannot block adverts for long.
    const std::vector<std::pair<int64_t, bool>> cases = {{0, false},     {29'999, false},  {30'000, true},
                                                         {95'000, true}, {-29'000, false}, {-31'000, true}};
    for (const auto& [offset, allowed] : cases) {
        now_ = shownAt + offset;
        EXPECT_EQ(filter.Filter(ad), allowed) << offset << " ms after the show";
    }
    // One millisecond after the show lies well inside the interval, so only the reset can explain
    // the allowed check.
    now_ = shownAt + 1;
    filter.Reset();
    EXPECT_TRUE(filter.Filter(ad)) << "after a reset";

    engine::LogCapture capture;
    // A stored time that cannot be read is logged as an error and treated as no refusal.
    PlayerPrefsMgr::SetString("AdFilter_Time__time", "garbage");
    EXPECT_TRUE(filter.Filter(ad));
    EXPECT_TRUE(capture.Contains("[error] AdFilterTime"));
}

TEST_F(AdTest, FiltersAreAskedInOrderAndTheFirstRefusalEndsTheCheck) {
    FullAd ad("chain", 2);
    auto first = std::make_shared<AdFilterFirstNoShow>("chain", "", 3, false);
    auto count = std::make_shared<AdFilterCount>("chain", "", 1, false);
    ad.AddAdFilter({first, count});
    // Called on the filter directly to start its record at 0; without a show it would allow each
    // check and the order could not be seen.
    count->OnShow(ad);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(ad.CheckFilter4Show());
        EXPECT_EQ(PlayerPrefsMgr::GetInt("AdFilter_Count__chain", -9), 0) << "the count filter was not asked";
    }
    // On the fourth check the first filter passes, and the count filter finds 0 below its target
    // of 1, refuses and raises the record to 1. The fifth check passes both.
    EXPECT_FALSE(ad.CheckFilter4Show()) << "now the count filter refuses once";
    EXPECT_EQ(PlayerPrefsMgr::GetInt("AdFilter_Count__chain", -9), 1);
    EXPECT_TRUE(ad.CheckFilter4Show());
}

TEST_F(AdTest, FilterNumbersComeFromTheirAbKeyAndNoneMeansAllow) {
    FullAd ad("ab", 3);
    AdFilterCount fromAb("ab", "audit_mode_switch", 5, false);  // the built-in table answers 2
    fromAb.OnShow(ad);
    std::vector<bool> answers;
    // The value behind the key takes the place of the 5 given in the constructor. With a target of
    // 2 the third check passes, where 5 would still refuse it.
    for (int i = 0; i < 3; ++i) answers.push_back(fromAb.Filter(ad));
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true}));

    SdkTest::NeedLog = true;
    engine::LogCapture capture;
    // A target of 0 switches the filter off: it allows the show and logs YES.
    AdFilterTime off("off", "", 0, false);
    EXPECT_TRUE(off.Filter(ad));
    // The filter's name and the placement's name are separate. The log line names the placement
    // handed to Filter, here ab, although the filter was built with c2.
    AdFilterCount counted("c2", "", 2, false);
    counted.OnShow(ad);
    counted.Filter(ad);
    EXPECT_TRUE(capture.Contains("UBridge:[FullAd,name:ab,pId:3]---AdFilterTime:YES---target:0"));
    EXPECT_TRUE(
        capture.Contains("UBridge:[FullAd,name:ab,pId:3]---AdFilterCount:NO---hasCount:0---target:2"));
}

TEST_F(AdTest, ABannerIsRequestedOnceAndThenOnlyShownOrHidden) {
    SdkTest::NeedLog = true;
    BannerAd banner("banner", 5, true);
    // The arguments are left, top, right and bottom, as the expected request shows: marginTop is 2
    // and marginRight is 3, though the text lists the right margin before the top one.
    banner.setMargin(1, 2, 3, 4);
    engine::LogCapture capture;
    banner.SetVisible(true);
    banner.SetVisible(true);
    EXPECT_TRUE(banner.HasVisible());
    banner.SetVisible(false);
    banner.SetVisible(true);
    // Three calls with true must give one load request. The placement also adds its own name to
    // the event under ext_key1.
    EXPECT_EQ(capture.Count("[Do]--ad_load2ShowBanner--5--False--"
                            R"({"isTop":true,"marginLeft":1,"marginRight":3,"marginTop":2,"marginBottom":4,)"
                            R"("event":{"ext_key1":"banner"}})"),
              1);
    EXPECT_EQ(capture.Count("[Do]--ad_bannerVisible--5--True--"), 2);
    EXPECT_EQ(capture.Count("[Do]--ad_bannerVisible--5--False--"), 1);
    EXPECT_EQ(capture.Count("[BannerAd,name:banner,pId:5]visible:True,hasVisible:True"), 1);
    EXPECT_EQ(capture.Count("[BannerAd,name:banner,pId:5]SetBannerVisible: false"), 1);
    // The banner ends visible with its event window open. The native advert in the next test ends
    // hidden, and its window is closed.
    EXPECT_TRUE(banner.canCallBack());
}

TEST_F(AdTest, ANativeAdvertSendsItsFrameOnlyWhenItChanged) {
    SdkTest::NeedLog = true;
    NativeAd native("native", 6);
    engine::LogCapture capture;
    native.SetVisible(true);
    native.updateXyWh(0, 0, 0, 0);
    native.updateXyWh(10, 20, 300, 400);
    native.SetVisible(false);
    // The zero frame goes out once across SetVisible and the explicit update with the same
    // numbers. Only the update to 10, 20, 300, 400 is a change and is sent as well.
    EXPECT_EQ(capture.Count(R"([Do]--ad_nativeUpdateXyWh--6--False--{"x":0,"y":0,"w":0,"h":0})"), 1);
    EXPECT_EQ(capture.Count(R"([Do]--ad_nativeUpdateXyWh--6--False--{"x":10,"y":20,"w":300,"h":400})"), 1);
    EXPECT_EQ(capture.Count("[Do]--ad_nativeVisible--6--True--"), 1);
    EXPECT_EQ(capture.Count("[NativeAd,name:native,pId:6]SetNativteVisible: false"), 1);
    EXPECT_FALSE(native.HasVisible());
    EXPECT_FALSE(native.canCallBack());
}

TEST_F(AdTest, ARewardedShowRunsTheRewardNotTheFailure) {
    using Show = std::function<void(RewardAd&, std::function<void()>, std::function<void()>)>;
    // Both ways to show a rewarded advert must meet the same expectations. The text also serves as
    // the placement's name, which keeps their stored counts apart.
    const std::vector<std::pair<const char*, Show>> shows = {
        {"ShowRewardAd", [](RewardAd& ad, auto reward, auto fail) { ad.ShowRewardAd(reward, fail); }},
        {"Load2ShowRewardAd",
         [](RewardAd& ad, auto reward, auto fail) { ad.Load2ShowRewardAd(reward, fail); }},
    };
    for (const auto& [what, show] : shows) {
        RewardAd ad(what, 9);
        Told told;
        ad.AddAdListener(told.listener());
        int rewarded = 0, failed = 0;
        show(
            ad, [&] { ++rewarded; }, [&] { ++failed; });
        NextFrame();
        EXPECT_EQ(rewarded, 1) << what;
        EXPECT_EQ(failed, 0) << what;
        // The bridge also plays events for the start and end of the video, but listeners are told
        // just these three.
        EXPECT_EQ(told.types, (std::vector<AdType>{AdType::AdShow, AdType::AdReward, AdType::AdClose}))
            << what;
        // Both events arrive after the close. If the window were still open, one of the callbacks
        // would run and the sum would no longer be 1.
        HostSends("ad_onAdRewardVerify", 9);
        HostSends("ad_onAdFailed", 9);
        NextFrame();
        EXPECT_EQ(rewarded + failed, 1) << what << ": after the close nothing more runs";
    }
}

namespace {
// A host that accepts every advert request and sends its events only when the test says so.
class QuietHost : public sdk::bridge::DefaultProxy {
  public:
    bool Is(const std::string& key, int intValue, const std::string& strValue) override {
        // rfind with position 0 matches only at the start of the key, so this accepts each key
        // that begins with ad_show. Other questions get the usual answers.
        if (key.rfind("ad_show", 0) == 0) return true;
        return DefaultProxy::Is(key, intValue, strValue);
    }
    // Swallows all commands, including those that load and show in one step, so the base class
    // cannot start its playback from here.
    void Do(const std::string&, int, bool, const std::string&) override {}
};
}  // namespace

TEST_F(AdTest, AFailureRunsOnlyTheFailCallbackAndClosesTheWindow) {
    Mgr::SetBridge(std::make_unique<QuietHost>());
    RewardAd ad("fail", 9);
    Told told;
    ad.AddAdListener(told.listener());
    int rewarded = 0, failed = 0;
    ad.ShowRewardAd([&] { ++rewarded; }, [&] { ++failed; });
    NextFrame();
    EXPECT_TRUE(told.types.empty()) << "this host sends nothing by itself";
    HostSends("ad_onAdFailed", 9);
    NextFrame();
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(told.types, std::vector<AdType>{AdType::AdFail});
    EXPECT_FALSE(ad.canCallBack());
    // A late reward for the same position must be dropped, or a player could get both the failure
    // and the reward for one show.
    HostSends("ad_onAdRewardVerify", 9);
    NextFrame();
    EXPECT_EQ(rewarded, 0) << "the window closed with the failure";

    // A refused show arms nothing.
    struct RefusingHost : QuietHost {
        bool Is(const std::string& key, int i, const std::string& s) override {
            // Refuses the plain rewarded show alone; other keys behave as in QuietHost.
            return key == "ad_showRewardAd" ? false : QuietHost::Is(key, i, s);
        }
    };
    Mgr::SetBridge(std::make_unique<RefusingHost>());
    RewardAd refused("refused", 12);
    refused.ShowRewardAd([&] { ++rewarded; }, [&] { ++failed; });
    EXPECT_FALSE(refused.canCallBack());
}

TEST_F(AdTest, EventsForAnotherPositionOrWithoutAnOpenWindowAreIgnored) {
    FullAd ad("pos", 8);
    Told told;
    ad.AddAdListener(told.listener());
    // Opens the window by hand without asking for a show, so the position alone decides whether
    // the event is taken.
    ad.setCanCallBack(true);
    HostSends("ad_onAdShow", 7);
    NextFrame();
    EXPECT_TRUE(told.types.empty());
    EXPECT_EQ(ad.dailyCount(), 0);

    ad.setCanCallBack(false);
    HostSends("ad_onAdShow", 8);
    NextFrame();
    EXPECT_TRUE(told.types.empty()) << "the window is closed";

    ad.setCanCallBack(true);
    // Keys are matched without regard to case, so both odd spellings are understood. The unknown
    // key is dropped although the window is open.
    HostSends("AD_ONADSHOW", 8);
    HostSends("ad_onadclicked", 8);
    HostSends("ad_onSomethingElse", 8);
    NextFrame();
    EXPECT_EQ(told.types, (std::vector<AdType>{AdType::AdShow, AdType::AdClick}));
    EXPECT_EQ(ad.dailyCount(), 1) << "the show key in capitals counts as a show";
}

TEST_F(AdTest, AnEventCarryingItsNameAlreadyMakesTheShowFail) {
    SdkTest::NeedLog = true;
    FullAd ad("dup", 8);
    AdEvent event;
    // Put1 writes ext_key1, the key under which a placement puts its own name, so the two collide
    // when the show is prepared.
    event.Put1("caller");
    int closed = 0;
    engine::LogCapture capture;
    EXPECT_FALSE(ad.CheckShow([&] { ++closed; }, &event));
    EXPECT_FALSE(ad.canCallBack());
    EXPECT_FALSE(capture.Contains("ad_showOrLoadAd")) << "nothing was asked of the bridge";
    EXPECT_TRUE(capture.Contains("the advert event carries the key \"ext_key1\" twice"));
    NextFrame();
    // The close callback does not run for a show that never started, so callers have to act on the
    // false result themselves.
    EXPECT_EQ(closed, 0);
}

TEST_F(AdTest, AFailingListenerDoesNotStopTheEventsHandling) {
    FullAd ad("throws", 8);
    // Registered first on purpose: an exception that escaped from here would keep the second
    // listener and the placement's own handling from running.
    ad.AddAdListener(AdAction([](int, AdType) { throw std::runtime_error("ad listener broke"); }));
    Told told;
    ad.AddAdListener(told.listener());
    int closed = 0;
    engine::LogCapture capture;
    ASSERT_TRUE(ad.CheckShow([&] { ++closed; }));
    NextFrame();
    EXPECT_EQ(told.types, (std::vector<AdType>{AdType::AdShow, AdType::AdClose}));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ad.dailyCount(), 1);
    EXPECT_FALSE(ad.canCallBack());
    // One log entry for each of the two events, so the failing listener stays registered after its
    // first exception.
    EXPECT_EQ(capture.Count("ad listener broke"), 2);
}

TEST_F(AdTest, AnOpenAdvertShowsOnlyAfterALoadingPreShow) {
    OpenAd open("open", 11);
    int closed = 0;
    EXPECT_FALSE(open.CheckShow([&] { ++closed; }));
    // This filter refuses exactly one check. The first PreShow uses it up and loads nothing, so
    // the CheckShow after it still fails.
    open.AddAdFilter({std::make_shared<AdFilterFirstNoShow>("open", "", 1, false)});
    EXPECT_FALSE(open.PreShow()) << "the first check is refused";
    EXPECT_FALSE(open.CheckShow([&] { ++closed; }));
    EXPECT_TRUE(open.PreShow());
    EXPECT_TRUE(open.CheckShow([&] { ++closed; }));
    NextFrame();
    // One call in total also proves that the two refused shows did not run their callbacks.
    EXPECT_EQ(closed, 1);
}

TEST_F(AdTest, APlacementDestroyedBeforeItsEventsAreHandledIsLeftAlone) {
    {
        FullAd ad("gone", 8);
        // The scope ends while the events are still queued, so the frame below handles them when
        // the placement no longer exists.
        ASSERT_TRUE(ad.CheckShow([] {}));
    }
    NextFrame();
    EXPECT_TRUE(Proxy().listeners()._onActions.empty()) << "the listener left with the placement";
}

TEST_F(AdTest, ANewDayStartsTheCountAgainAndResetsTheFilters) {
    FullAd ad("day", 8);
    auto count = std::make_shared<AdFilterCount>("day", "", 5, true);
    ad.AddAdFilter({count});
    ASSERT_TRUE(ad.CheckShow([] {}));
    NextFrame();
    ASSERT_EQ(ad.dailyCount(), 1);
    // The show started the filter's record at 0 with a target of 5, so this is the first of five
    // refusals.
    EXPECT_FALSE(ad.CheckFilter4Show());
    ad.OnNewDay();
    EXPECT_EQ(ad.dailyCount(), 0);
    EXPECT_EQ(PlayerPrefsMgr::GetInt("Daily_Count_day"), 0);
    // Four refusals would still be due without the new day. OnNewDay resets the attached filters
    // too, which makes the placement count as never shown.
    EXPECT_TRUE(ad.CheckFilter4Show());
}
