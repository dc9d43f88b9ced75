/*
 * Tests the tracking side of the SDK layer: events sent as JSON requests, remote switches with
 * their notifications, a store of named objects, and hashed resource names. Events are checked
 * through the lines the bridge logs. Notifications are queued when the host sends them and handled
 * in the next frame, so those tests send, run one frame and then look. For the names, a main key
 * is deciphered from a marked resource file name, kept in ShareObject and used to encrypt and hash
 * each name, so both caches are cleared around these tests.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <thread>

#include "engine/core/Content.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Xxtea.h"
#include "sdk/SdkFixture.h"
#include "sdk/bridge/DeploymentConfig.h"
#include "sdk/track/AbNameConfig.h"
#include "sdk/track/SdkAb.h"
#include "sdk/track/SdkTrack.h"
#include "sdk/track/ShareObject.h"

using sdk::SdkAb;
using sdk::SdkTrack;

class TrackTest : public SdkFixture {};

TEST_F(TrackTest, CommitSendsOneTrackRequestWithTheEventAsJson) {
    struct Case {
        const char* what;
        std::function<void()> send;
        // Empty means that the case must send nothing.
        std::string line;
    };
    // Each value is sent as a JSON string, whatever its type: 1 << 40 becomes "1099511627776" and
    // true becomes "True". Parameters keep the order in which they were put, after the event's
    // name. A null value is left out, and putting null on an existing key removes it.
    const std::vector<Case> cases = {
        {"int and string", [] { SdkTrack::Track512Commit("N", 3, "W"); },
         R"([Do]--track--512--False--{"eventName":"N","eb_key1":"3","eb_key2":"W"})"},
        {"two ints and a dictionary",
         [] {
             SdkTrack::Track513Commit("M", 1, 2, {{"a", "x"}, {"b", "y"}});
         },
         R"([Do]--track--513--False--{"eventName":"M","eb_key1":"1","eb_key2":"2","a":"x","b":"y"})"},
        {"null value skipped", [] { SdkTrack::Track512Commit("N", SdkTrack::Text(), "W"); },
         R"([Do]--track--512--False--{"eventName":"N","eb_key2":"W"})"},
        {"text forms",
         [] { SdkTrack(7, "T").Put("b", true).Put("l", int64_t{1} << 40).Put("i", -5).Commit(); },
         R"([Do]--track--7--False--{"eventName":"T","b":"True","l":"1099511627776","i":"-5"})"},
        {"null removes, empty key ignored",
         [] { SdkTrack(7, "T").Put("k", "v").Put("k", nullptr).Put("", "v").Commit(); },
         R"([Do]--track--7--False--{"eventName":"T"})"},
        {"parameter replaces the name", [] { SdkTrack(1, "old").Put("eventName", "new").Commit(); },
         R"([Do]--track--1--False--{"eventName":"new"})"},
        {"unsent until committed", [] { SdkTrack::Track512("N", 1, 2); }, ""},
    };
    // The requests are observed only through the log, so logging has to be on.
    SdkTest::NeedLog = true;
    // Fetched before the first capture, so that nothing its creation may log gets into the exact
    // comparison below.
    Mgr::GetBridge();
    for (const auto& c : cases) {
        engine::LogCapture capture;
        c.send();
        if (c.line.empty())
            EXPECT_FALSE(capture.Contains("[Do]")) << c.what;
        else
            EXPECT_EQ(Lines(capture), std::vector<std::string>{"[info] UBridge:" + c.line}) << c.what;
    }
}

// A repeated key is reported and the second value dropped. The event's name is the exception: as
// the table above shows, a parameter may replace it.
TEST_F(TrackTest, APutKeyTwiceKeepsTheFirstValueAndLogsAnError) {
    engine::LogCapture capture;
    SdkTrack track(512, "N");
    track.Put("k", "first").Put("k", "second");
    EXPECT_EQ(track.ToJsonText(), R"({"eventName":"N","k":"first"})");
    EXPECT_TRUE(capture.Contains("[error] SdkTrack N: the parameter \"k\" was put twice"));
}

TEST_F(TrackTest, DeviceBridgeAbValues) {
    // Chosen before Init, so that the values are read with Android as the platform.
    UsePlatform(engine::RuntimePlatform::Android);
    SdkAb::Init();
    EXPECT_TRUE(SdkAb::AllowGameFun());
    EXPECT_TRUE(SdkAb::IsRateOpen());
    // The given default comes back only for a key the bridge doesn't know; a known key gives its
    // own value, here 2 and not 5.
    EXPECT_EQ(SdkAb::GetAbIntValue("unknown", 5), 5);
    EXPECT_EQ(SdkAb::GetAbIntValue("audit_mode_switch", 5), 2);
    EXPECT_EQ(SdkAb::GetAbStringValue("unknown", "d"), "d");
    EXPECT_EQ(SdkAb::GetAbStringValue("lucky_gift_switch", "d"), "1");
    EXPECT_EQ(SdkAb::GetAbFloatValue("unknown", 0.5f), 0.5f);
    EXPECT_EQ(SdkAb::GetAbFloatValue("lucky_gold_switch", 0.5f), 2.0f);
    // The same switch reads as 2 through GetAbIntValue, so a non-zero number is not enough to make
    // the boolean true.
    EXPECT_FALSE(SdkAb::GetAbBooleanValue("audit_mode_switch"));
    EXPECT_TRUE(SdkAb::HadInitNtpTime()) << "the built-in bridges always know the server time";
    // Unix time in seconds is only around 1.7 billion, so this passes only if the time is counted
    // in milliseconds or finer.
    EXPECT_GT(SdkAb::GetCurrentNtpTime(), 1'600'000'000'000);
}

// A second registration would make every notification be handled twice.
TEST_F(TrackTest, InitRegistersOnce) {
    SdkAb::Init();
    SdkAb::Init();
    EXPECT_EQ(Proxy().listeners()._onActions.size(), 1u);
}

TEST_F(TrackTest, NotificationsAreHandledOnTheNextFrameWhateverTheirCase) {
    SdkAb::Init();
    int ab = 0, ntp = 0;
    SdkAb::AddAbListener(SdkAb::Callback([&] { ++ab; }));
    SdkAb::AddNtpListener(SdkAb::Callback([&] { ++ntp; }));
    struct Case {
        std::string key;
        int ab, ntp;
    };
    // The key is compared as a whole, ignoring case: three spellings of the success key work, a
    // trailing X matches nothing, and a failure calls neither kind of listener.
    const std::vector<Case> cases = {
        {"ab_onSuccess", 1, 0}, {"AB_ONSUCCESS", 1, 0},           {"Ab_OnSuccess", 1, 0},
        {"ab_onFailed", 0, 0},  {"AB_ONCURRENTSERVERTIME", 0, 1}, {"ab_onSuccessX", 0, 0},
    };
    for (const auto& c : cases) {
        // The listeners stay registered for all cases, so the counts start again from zero for
        // each one.
        ab = ntp = 0;
        HostSends(c.key, 9);
        EXPECT_EQ(ab + ntp, 0) << c.key << ": handled only on the main-thread queue";
        world().RunFrame(1.0 / 60);
        EXPECT_EQ(ab, c.ab) << c.key;
        EXPECT_EQ(ntp, c.ntp) << c.key;
    }
}

// The switch is cached, so changing the bridge's data has no effect by itself. The success
// notification makes SdkAb read it again, and that happens in the frame and not at the send.
TEST_F(TrackTest, SuccessRefreshesTheCachedGameFunSwitch) {
    SdkAb::Init();
    ASSERT_TRUE(SdkAb::AllowGameFun());
    sdk::bridge::DefaultProxy::SetTestJson({{"game_gold_switch", 0}});
    EXPECT_TRUE(SdkAb::AllowGameFun()) << "cached until the host says values arrived";
    HostSends("AB_ONSUCCESS", 0);
    world().RunFrame(1.0 / 60);
    EXPECT_FALSE(SdkAb::AllowGameFun());
}

TEST_F(TrackTest, AFailingListenerDoesNotSilenceTheOthersAndRemovedOnesAreNotCalled) {
    SdkAb::Init();
    std::vector<int> called;
    // Kept in a variable because RemoveAbListener needs the same callback that was added.
    SdkAb::Callback removed([&] { called.push_back(0); });
    SdkAb::AddAbListener(SdkAb::Callback([&] {
        called.push_back(1);
        throw std::runtime_error("ab listener broke");
    }));
    SdkAb::AddAbListener(removed);
    SdkAb::AddAbListener(SdkAb::Callback([&] { called.push_back(2); }));
    // Removed from between the other two, so the list must close up without losing the one behind
    // it.
    SdkAb::RemoveAbListener(removed);
    engine::LogCapture capture;
    HostSends("ab_onSuccess", 0);
    world().RunFrame(1.0 / 60);
    // Listener 2 ran although listener 1 threw before it; the exception is caught for each
    // listener and logged.
    EXPECT_EQ(called, (std::vector<int>{1, 2}));
    EXPECT_TRUE(capture.Contains("ab listener broke"));
}

TEST_F(TrackTest, ANotificationFromAHostThreadRunsOnTheMainThread) {
    SdkAb::Init();
    sdk::bridge::Loom::Current();
    // A default id equals no running thread's id, so the last check also fails if the listener was
    // never called.
    std::thread::id ranOn;
    SdkAb::AddNtpListener(SdkAb::Callback([&] { ranOn = std::this_thread::get_id(); }));
    std::thread host([] { SdkAb::OnAction("ab_onCurrentServerTime", 0, ""); });
    // After the join the notification is surely in the queue, so a single frame is enough to
    // handle it.
    host.join();
    world().RunFrame(1.0 / 60);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(TrackTest, ShareObjectStoresByName) {
    sdk::ShareObject::Clear();
    EXPECT_FALSE(sdk::ShareObject::Get("a").has_value());
    sdk::ShareObject::Add("a", 1);
    // Adding under a name in use replaces the value, even with one of another type. any_cast needs
    // the exact type, so it would throw below if the int were still stored.
    sdk::ShareObject::Add("a", std::string("two"));
    EXPECT_TRUE(sdk::ShareObject::Has("a"));
    EXPECT_TRUE(sdk::ShareObject::ContainsKey("a"));
    EXPECT_EQ(std::any_cast<std::string>(sdk::ShareObject::Get("a")), "two");
    sdk::ShareObject::Remove("a");
    EXPECT_FALSE(sdk::ShareObject::Has("a"));
    sdk::ShareObject::Add("b", 2);
    sdk::ShareObject::Clear();
    EXPECT_TRUE(sdk::ShareObject::objs().empty());
}

// Each byte gives two digits, with leading zeros kept: 0x0f, 0xa0 becomes "0fa0" and not "fa0".
TEST(AbNameHex, BytesAreWrittenLowercaseMostSignificantNibbleFirst) {
    const std::vector<std::pair<std::vector<uint8_t>, std::string>> cases = {
        {{}, ""}, {{0x00}, "00"}, {{0x0f, 0xa0}, "0fa0"}, {{0xde, 0xad, 0xbe, 0xef}, "deadbeef"}};
    for (const auto& [bytes, hex] : cases) EXPECT_EQ(sdk::AbNameConfig::BytesToHexString(bytes), hex);
}

// A content folder and deployment file made for the test, so the key material is the test's own.
class AbNameTest : public SdkFixture {
  protected:
    void SetUp() override {
        SdkFixture::SetUp();
        // The content root is shared by the whole process. It is saved here and put back in
        // TearDown, since later tests read the real content.
        previousRoot_ = engine::Content::Root();
        root_ = folder_ + "/content";
        std::filesystem::create_directories(root_ + "/resources/a/b");
        engine::Content::SetRoot(root_);
        // MainKey keeps its result in ShareObject, so a key found by an earlier test has to go
        // before this test's folder is searched.
        sdk::ShareObject::Clear();
        sdk::AbNameConfig::ClearCache();
    }
    void TearDown() override {
        engine::Content::SetRoot(previousRoot_);
        sdk::bridge::DeploymentConfig::SetFile("");
        sdk::ShareObject::Clear();
        sdk::AbNameConfig::ClearCache();
        SdkFixture::TearDown();
    }
    // The arguments are pasted into the JSON without escaping, so they must not contain quotes or
    // backslashes.
    void WriteDeployment(const std::string& markers, const std::string& constantHex) {
        std::ofstream(folder_ + "/deployment.json")
            << R"({"ab":{"marker_letters":")" << markers << R"(","key_constant_hex":")" << constantHex
            << R"(","bundle_extension":".bundle"}})";
        // The temporary stream above is closed at the end of its statement, so the file is
        // complete by now.
        sdk::bridge::DeploymentConfig::SetFile(folder_ + "/deployment.json");
    }
    static engine::Xxtea::Bytes Bytes(std::string_view text) { return {text.begin(), text.end()}; }
    // The resource name carrying `key` enciphered under `constant`, with the markers at 28 and 31.
    static std::string MarkedName(const std::string& key, const engine::Xxtea::Bytes& constant, char m1,
                                  char m2) {
        std::string hex = sdk::AbNameConfig::BytesToHexString(engine::Xxtea::Encrypt(Bytes(key), constant));
        // The second marker goes in two digits after the first. A 16-byte key enciphers to 20
        // bytes, so 40 hex digits: 28, the first marker, 2 more, the second marker and the last 10
        // make 42 characters.
        return hex.substr(0, 28) + m1 + hex.substr(28, 2) + m2 + hex.substr(30);
    }
    // Only the file's name matters, so the content is arbitrary. The folder must exist already;
    // SetUp makes "a" and "a/b".
    void AddResource(const std::string& path) { std::ofstream(root_ + "/resources/" + path) << "x"; }

    std::string previousRoot_, root_;
};

TEST_F(AbNameTest, TheMainKeyComesFromTheFirstMarkedResourceName) {
    const engine::Xxtea::Bytes constant = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    WriteDeployment("qz", "0102030405060708090a0b0c0d0e0f10");
    const std::string key = "K3y-of-sixteen!!";
    // A decoy: the first marker is right but the second is 'y' instead of 'z', so the search has
    // to pass over it. The short name further down has no characters at the marker positions.
    AddResource("a/" + MarkedName("wrong markers", constant, 'q', 'y') + ".txt");
    AddResource("a/b/" + MarkedName(key, constant, 'q', 'z') + ".txt");
    AddResource("a/short.json");
    ASSERT_EQ(MarkedName(key, constant, 'q', 'z').size(), 42u);

    auto mainKey = sdk::AbNameConfig::MainKey();
    ASSERT_TRUE(mainKey.has_value());
    EXPECT_EQ(std::string(mainKey->begin(), mainKey->end()), key);
    EXPECT_TRUE(sdk::ShareObject::Has("main_tea_key"));

    const std::string name = sdk::AbNameConfig::GetName("ui/level");
    // Repeats the steps of GetName by hand: encrypt the name with the main key, take the MD5 of
    // the cipher bytes and write the digest as 32 hex digits.
    const auto cipher = engine::Xxtea::Encrypt(Bytes("ui/level"), Bytes(key));
    const std::string digest =
        engine::Crypto::Md5(std::string_view(reinterpret_cast<const char*>(cipher.data()), cipher.size()));
    EXPECT_EQ(name, sdk::AbNameConfig::BytesToHexString({digest.begin(), digest.end()}));
    EXPECT_EQ(sdk::AbNameConfig::GetName("ui/level"), name);
    EXPECT_EQ(sdk::AbNameConfig::CachedCount(), 1u) << "a second ask is answered from the cache";
    // NameWithExt adds the deployment's bundle extension to the name it is given and doesn't hash
    // it.
    EXPECT_EQ(sdk::AbNameConfig::NameWithExt("ui/level"), "ui/level.bundle");
}

// No resource name carries the markers, so no key is found. GetName then answers an empty string
// and logs an error, and this failed result is not put into the cache.
TEST_F(AbNameTest, WithoutKeyMaterialThereIsNoNameAndAnError) {
    WriteDeployment("qz", "0102030405060708090a0b0c0d0e0f10");
    AddResource("a/plain.txt");
    engine::LogCapture capture;
    EXPECT_FALSE(sdk::AbNameConfig::MainKey().has_value());
    EXPECT_EQ(sdk::AbNameConfig::GetName("ui/level"), "");
    EXPECT_TRUE(capture.Contains("[error] AbNameConfig: no main key"));
    EXPECT_EQ(sdk::AbNameConfig::CachedCount(), 0u);
}

TEST(AbNameShipped, TheShippedResourceYieldsItsMainKeyAndNames) {
    // Has no fixture, so it reads the content and deployment the program normally uses. A key or
    // name cached by an earlier test would hide what they really give.
    sdk::ShareObject::Clear();
    sdk::AbNameConfig::ClearCache();
    auto key = sdk::AbNameConfig::MainKey();
    ASSERT_TRUE(key.has_value());
    // "sdk/0aba349ca4eb68a60107ae1cea2avbdk6ccaef2ec4.txt" carries this key enciphered under the deployment's
    // key constant 11b0d5cc342f781e05393f9c27c852a1, between the markers 'v' and 'k'.
    EXPECT_EQ(std::string(key->begin(), key->end()), "EiHXsXfoq8bnEdwC");
    const engine::Xxtea::Bytes constant = {0x11, 0xb0, 0xd5, 0xcc, 0x34, 0x2f, 0x78, 0x1e,
                                           0x05, 0x39, 0x3f, 0x9c, 0x27, 0xc8, 0x52, 0xa1};
    // Goes the other way: enciphering the key again gives the file's name without its extension
    // and without the two markers at positions 28 and 31.
    EXPECT_EQ(sdk::AbNameConfig::BytesToHexString(engine::Xxtea::Encrypt(*key, constant)),
              "0aba349ca4eb68a60107ae1cea2abd6ccaef2ec4");
    EXPECT_EQ(sdk::AbNameConfig::GetName("x"), "4a4961b3b6f21d511f15a846535d28df");
    // Leaves no key or name behind for tests that run later.
    sdk::ShareObject::Clear();
    sdk::AbNameConfig::ClearCache();
}
