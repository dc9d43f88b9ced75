#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "HostFixture.h"
#include "sdk/ad/position/RewardAd.h"
#include "sdk/host/JavaHandle.h"
#include "sdk/track/SdkAb.h"

namespace {
using sdk::bridge::AnyObject;
using sdk::bridge::SdkAction;

class AndroidCallTest : public HostFixture {
  protected:
    // Turns any boxed answer into text, so that answers of different Java types can be compared
    // with one table of strings; a null answer reads as "null".
    std::string Text(const LocalRef& answer) { return JavaText::Describe(env, answer.get()); }
};

// Listeners are asked in the order they were added. The silent one returns nullopt, which means
// "no answer", so the walk goes on; the answering one ends it, and the late one must not be
// reached.
TEST_F(AndroidCallTest, HostQueriesAreAnsweredByTheFirstListenerThatAnswers) {
    Heard asked;
    SdkAction::GetIntAction silent(
        [&](const std::string& key, int, const std::string&) -> std::optional<int32_t> {
            asked.Add("silent:" + key);
            return std::nullopt;
        });
    SdkAction::GetIntAction answering(
        [&](const std::string& key, int i, const std::string& s) -> std::optional<int32_t> {
            asked.Add("answering:" + key);
            // Uses both the int and the string, so a lost or swapped argument changes the result:
            // 4 and "abc" give 4 * 10 + 3 = 43.
            return i * 10 + static_cast<int>(s.size());
        });
    SdkAction::GetIntAction late([&](const std::string&, int, const std::string&) -> std::optional<int32_t> {
        asked.Add("late");
        return 99;
    });
    for (const auto& l : {silent, answering, late}) Mgr::addAction(l);
    Mgr::addAction(SdkAction::IsAction(
        [](const std::string& k, int, const std::string&) -> std::optional<bool> { return k == "yes"; }));
    Mgr::addAction(SdkAction::JumpAction([](const std::string&, const std::string& s,
                                            int i) -> std::optional<bool> { return s == "page" && i == 3; }));
    Mgr::addAction(SdkAction::GetStringAction([](const std::string& k, int, const std::string& s)
                                                  -> std::optional<std::string> { return k + "/" + s; }));
    // The answer needs more than 32 bits: 2 << 33 is 17179869184, whose low 32 bits are zero, so a
    // value cut to an int on its way would arrive as 0.
    Mgr::addAction(
        SdkAction::GetLongAction([](const std::string&, int i, const std::string&) -> std::optional<int64_t> {
            return int64_t{i} << 33;
        }));
    // 0.75 here and -2.5 below have exact binary forms, so the checks can compare with == and need
    // no tolerance.
    Mgr::addAction(SdkAction::GetFloatAction(
        [](const std::string&, int, const std::string&) -> std::optional<float> { return 0.75f; }));
    Mgr::addAction(SdkAction::GetDoubleAction(
        [](const std::string&, int, const std::string&) -> std::optional<double> { return -2.5; }));
    // Fetched through the bridge before the object listener is added. The listener captures it by
    // reference, so it has to stay alive until the last getObject call below.
    AnyObject records = Mgr::GetObject("host_records", 0, "");
    Mgr::addAction(SdkAction::GetObjectAction([&](const std::string& k, int, const std::string&) {
        return k == "records" ? records : AnyObject();
    }));

    engine::LogCapture log;
    LocalRef intAnswer = AskGame("getInt", "level", 4, false, "abc");
    EXPECT_EQ(JavaBox::IntValue(env, intAnswer.get()), 43);
    // "late" is absent although its listener was registered, which shows that the walk stopped at
    // the first answer.
    EXPECT_EQ(asked.Lines(), (std::vector<std::string>{"silent:level", "answering:level"}));
    EXPECT_TRUE(log.Contains("UBridge:Called[getInt]:level--level,4,abc=>43")) << log.Text();
    EXPECT_EQ(JavaBox::BoolValue(env, AskGame("is", "yes", 0, false, "").get()), true);
    EXPECT_EQ(JavaBox::BoolValue(env, AskGame("jump", "k", 3, false, "page").get()), true);
    EXPECT_EQ(JavaBox::StringValue(env, AskGame("getString", "k", 0, false, "s").get()), "k/s");
    EXPECT_EQ(JavaBox::LongValue(env, AskGame("getLong", "k", 2, false, "").get()), int64_t{2} << 33);
    EXPECT_EQ(JavaBox::FloatValue(env, AskGame("getFloat", "k", 0, false, "").get()), 0.75f);
    EXPECT_EQ(JavaBox::DoubleValue(env, AskGame("getDouble", "k", 0, false, "").get()), -2.5);
    LocalRef object = AskGame("getObject", "records", 0, false, "");
    // The answer is a local reference to a Java object, while the game holds the same object
    // inside an opaque JavaHandle. The downcast gets at that handle's own reference.
    auto handle = std::dynamic_pointer_cast<const sdk::host::JavaHandle>(
        *records.As<std::shared_ptr<const AnyObject::Opaque>>());
    // Two JNI references to one object may differ as pointers, so identity has to be asked of the
    // JVM.
    EXPECT_TRUE(env->IsSameObject(object.get(), handle->object().get()));
    // The listener does answer here, but with an empty AnyObject, which reaches the host as a Java
    // null.
    EXPECT_EQ(AskGame("getObject", "other", 0, false, "").get(), nullptr);
    EXPECT_TRUE(log.Contains("UBridge:Called[getObject]:other--other,0,=>null")) << log.Text();
}

// With no listener to answer, each kind must still return the zero of its own type, boxed, so that
// the host can unbox it. An empty key gives the same answers.
TEST_F(AndroidCallTest, UnansweredAndEmptyKeyQueriesAnswerZero) {
    const char* kinds[] = {"is",      "jump",     "getInt",    "getString",
                           "getLong", "getFloat", "getDouble", "getObject"};
    // Pairs with kinds by position: getString answers an empty string, and only getObject answers
    // null.
    const char* zeros[] = {"false", "false", "0", "", "0", "0.0", "0.0", "null"};
    for (const std::string key : {"unanswered", ""}) {
        for (int i = 0; i < 8; ++i) {
            LocalRef answer = AskGame(kinds[i], key, 1, false, "");
            EXPECT_EQ(Text(answer), zeros[i]) << kinds[i] << " key '" << key << "'";
        }
    }
}

// Unlike a query, a notification doesn't stop at the first listener: both "note" listeners hear
// the one call, in the order they were added.
TEST_F(AndroidCallTest, NotificationsReachEveryListenerWithTheirArguments) {
    Heard heard;
    // The listeners run on the host's thread, so their lines go through Heard and its lock, not
    // into a plain vector.
    auto hear = [&](std::string line) { heard.Add(std::move(line)); };
    SdkAction::OnAction first([&](const std::string& k, int i, const std::string& s) {
        if (k == "note") hear("first " + std::to_string(i) + s);
    });
    SdkAction::OnAction second([&](const std::string& k, int i, const std::string& s) {
        if (k == "note") hear("second " + std::to_string(i) + s);
    });
    Mgr::addAction(first);
    Mgr::addAction(second);
    Mgr::addAction(SdkAction::DoAction([&](const std::string& k, int i, bool b, const std::string& s) {
        hear("do " + k + std::to_string(i) + (b ? "T" : "F") + s);
    }));
    Mgr::addAction(
        SdkAction::SetAction([&](const std::string& k, int, bool, const std::string&, const AnyObject& a) {
            // As<int32_t>() gives something only when the value is held as an int, so the " int"
            // ending proves that the java.lang.Integer was unboxed and not passed on as an opaque
            // object.
            hear("set " + k + " " + a.ToString() + (a.As<int32_t>() ? " int" : ""));
        }));
    engine::LogCapture log;
    // AskGame waits for the host's thread to finish, so each call's lines are complete before the
    // next call starts and the list below can be compared in order.
    AskGame("on", "note", 7, false, "x");
    AskGame("do", "act", 2, true, "y");
    LocalRef nine = JavaBox::Integer(env, 9);
    AskGame("set", "val", 0, false, "", nine.get());
    AskGame("on", "", 1, false, "");  // an empty key reaches nobody
    EXPECT_EQ(heard.Lines(),
              (std::vector<std::string>{"first 7x", "second 7x", "do act2Ty", "set val 9 int"}));
    EXPECT_TRUE(log.Contains("UBridge:Called[on]:note--note,7,x")) << log.Text();
    EXPECT_TRUE(log.Contains("UBridge:Called[Do]:act--act,2,true,y")) << log.Text();
    // The empty string shows up as nothing between two commas, followed by the object's text.
    EXPECT_TRUE(log.Contains("UBridge:Called[set]:val--val,0,false,,9")) << log.Text();

    // A listener that throws ends the walk and the host's call fails.
    Mgr::addAction(SdkAction::OnAction([](const std::string& k, int, const std::string&) {
        if (k == "explode") throw std::runtime_error("listener failed");
    }));
    // The C++ exception crosses into Java as a RuntimeException with the same message, and the
    // host hands its text back as the answer.
    EXPECT_EQ(Text(AskGame("on", "explode", 0, false, "")),
              "exception: java.lang.RuntimeException: listener failed");
}

TEST_F(AndroidCallTest, ARemovedListenerIsNotCalledAgain) {
    Heard heard;
    SdkAction::OnAction removedBefore(
        [&](const std::string&, int, const std::string&) { heard.Add("before"); });
    SdkAction::OnAction removedDuring(
        [&](const std::string&, int, const std::string&) { heard.Add("during"); });
    // The first listener takes the later one off the list inside the same host call, after the walk copied
    // the list: the removed one must not be called by that walk.
    SdkAction::OnAction remover([&](const std::string& k, int, const std::string&) {
        heard.Add("remover " + k);
        Mgr::removeAction(removedDuring);
    });
    SdkAction::GetIntAction removedQuery(
        [&](const std::string&, int, const std::string&) -> std::optional<int32_t> { return 7; });
    Mgr::addAction(remover);
    Mgr::addAction(removedBefore);
    Mgr::addAction(removedDuring);
    Mgr::addAction(removedQuery);
    Mgr::removeAction(removedBefore);
    Mgr::removeAction(removedQuery);
    AskGame("on", "first", 0, false, "");
    AskGame("on", "second", 0, false, "");
    EXPECT_EQ(heard.Lines(), (std::vector<std::string>{"remover first", "remover second"}));
    EXPECT_EQ(JavaBox::IntValue(env, AskGame("getInt", "k", 0, false, "").get()), 0);
}

// A list with the wrong length or types must not throw into the host: the handler logs the method
// with the arguments it got and answers the zero value of that kind, or null for a notification.
TEST_F(AndroidCallTest, WrongArgumentsAreLoggedAndAnswerZero) {
    // These handles own the references. The cases below keep only raw jobject values, so the
    // handles must outlive the loop.
    LocalRef key = JavaText::NewString(env, "k"), abc = JavaText::NewString(env, "abc"),
             s = JavaText::NewString(env, "s"), one = JavaBox::Integer(env, 1),
             yes = JavaBox::Boolean(env, true);
    struct Case {
        const char* method;
        std::vector<jobject> args;
        // Tells a null argument array from an empty one; when true, args is ignored and the host
        // passes null.
        bool absent;
        const char* logged;
        const char* answer;
    };
    // The cases cover text or a boolean where an int belongs, an int where a boolean or the key
    // belongs, lists that are too short, a null in place of an int, and no array at all. In the
    // log a null item prints as nothing, as in "Jump(k,s,)", and an absent array as "[]".
    const Case cases[] = {
        {"laneIs",
         {key.get(), abc.get(), s.get()},
         false,
         "UBridge:AndroidCall.Is(k,abc,s) parameter is invalid :",
         "false"},
        {"laneOn", {key.get()}, false, "UBridge:AndroidCall.On(k) parameter is invalid :", "null"},
        {"laneDo",
         {key.get(), one.get(), one.get(), s.get()},
         false,
         "UBridge:AndroidCall.Do(k,1,1,s) parameter is invalid :",
         "null"},
        {"laneGetInt", {}, true, "UBridge:AndroidCall.GetInt([]) parameter is invalid :", "0"},
        {"laneGetString",
         {one.get(), one.get(), s.get()},
         false,
         "UBridge:AndroidCall.GetString(1,1,s) parameter is invalid :",
         ""},
        {"laneJump",
         {key.get(), s.get(), nullptr},
         false,
         "UBridge:AndroidCall.Jump(k,s,) parameter is invalid :",
         "false"},
        {"laneSet",
         {key.get(), one.get(), yes.get(), s.get()},
         false,
         "UBridge:AndroidCall.Set(k,1,true,s) parameter is invalid :",
         "null"},
        {"laneGetDouble",
         {key.get(), yes.get(), s.get()},
         false,
         "UBridge:AndroidCall.GetDouble(k,true,s) parameter is invalid :",
         "0.0"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a line logged by an earlier case cannot satisfy this
        // one.
        engine::LogCapture log;
        LocalRef answer = AskGameRaw(c.method, c.absent ? nullptr : &c.args);
        EXPECT_TRUE(log.Contains(c.logged)) << c.method << ": " << log.Text();
        EXPECT_EQ(Text(answer), c.answer) << c.method;
    }
    // A null string argument reads as "" and is no error.
    engine::LogCapture log;
    std::vector<jobject> nullString = {key.get(), one.get(), nullptr};
    EXPECT_EQ(Text(AskGameRaw("laneIs", &nullString)), "false");
    EXPECT_FALSE(log.Contains("parameter is invalid")) << log.Text();
}

// Calls Invoke on the test's own thread instead of going through the host, because a Java
// exception stays pending on the thread that raised it and can be examined here.
TEST_F(AndroidCallTest, MethodNamesMatchIgnoringCaseAndUnknownOnesFail) {
    LocalRef objectType(env, env->FindClass("java/lang/Object"));
    // The handler takes its arguments as an Object array, here in the order key, int, string that
    // getInt expects.
    LocalRef array(env, env->NewObjectArray(3, static_cast<jclass>(objectType.get()), nullptr));
    LocalRef key = JavaText::NewString(env, "k"), one = JavaBox::Integer(env, 1),
             s = JavaText::NewString(env, "");
    auto items = static_cast<jobjectArray>(array.get());
    env->SetObjectArrayElement(items, 0, key.get());
    env->SetObjectArrayElement(items, 1, one.get());
    env->SetObjectArrayElement(items, 2, s.get());
    Mgr::addAction(SdkAction::GetIntAction(
        [](const std::string&, int, const std::string&) -> std::optional<int32_t> { return 17; }));
    auto call = bridge->call;
    LocalRef upper(env, call->Invoke(env, "LANEGETINT", items));
    EXPECT_EQ(JavaBox::IntValue(env, upper.get()), 17);
    // An empty method name is ignored: the answer is null and no exception is pending. An unknown
    // name, below, also answers null but leaves one.
    EXPECT_EQ(call->Invoke(env, "", items), nullptr);
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(call->Invoke(env, "laneGetIntX", items), nullptr);
    ASSERT_TRUE(env->ExceptionCheck());
    // Takes a reference to the exception before clearing it. Describe needs further JNI calls, and
    // most of those are not allowed while an exception is pending.
    LocalRef thrown(env, env->ExceptionOccurred());
    env->ExceptionClear();
    EXPECT_EQ(JavaText::Describe(env, thrown.get()),
              "java.lang.UnsupportedOperationException: AndroidCall has no method laneGetIntX");
}

// Host callbacks start on Java threads, but game code must see them on the main thread, during a
// frame. This checks it for an advert's events and for both kinds of SdkAb listener.
TEST_F(AndroidCallTest, HostCallbacksReachPlacementsAndAbListenersOnTheMainThread) {
    // Called on the main thread before any host thread can deliver something; the checks below
    // expect the queued work to run on this same thread.
    sdk::bridge::Loom::Current();
    const auto mainThread = std::this_thread::get_id();
    std::vector<sdk::ad::AdType> told;
    // Each flag stays false both when its callback never runs and when it runs on another thread,
    // so one check covers both.
    bool rewardedOnMain = false, abOnMain = false, ntpOnMain = false;
    sdk::ad::position::RewardAd advert("HostTest", 41);
    advert.AddAdListener(sdk::ad::AdAction([&](int, sdk::ad::AdType type) { told.push_back(type); }));
    advert.ShowRewardAd([&] { rewardedOnMain = std::this_thread::get_id() == mainThread; }, [] {});
    EXPECT_TRUE(told.empty());  // nothing runs before the host's thread answers and a frame passes
    // Waits for three events, then checks their order: show, reward, close. The assertion stops
    // the test here if the host is not done within the time limit.
    ASSERT_TRUE(RunFramesUntil([&] { return told.size() >= 3; }));
    using sdk::ad::AdType;
    EXPECT_EQ(told, (std::vector<AdType>{AdType::AdShow, AdType::AdReward, AdType::AdClose}));
    EXPECT_TRUE(rewardedOnMain);

    sdk::SdkAb::Reset();
    // Init registers SdkAb with the bridge manager, so it has to come before the notifications
    // sent below.
    sdk::SdkAb::Init();
    sdk::SdkAb::AddAbListener(
        sdk::SdkAb::Callback([&] { abOnMain = std::this_thread::get_id() == mainThread; }));
    sdk::SdkAb::AddNtpListener(
        sdk::SdkAb::Callback([&] { ntpOnMain = std::this_thread::get_id() == mainThread; }));
    // AskGame returns once the host's call is over, but the listeners run in a later frame, hence
    // the loop after it.
    AskGame("on", "ab_onSuccess", 0, false, "");
    AskGame("on", "ab_onCurrentServerTime", 0, false, "");
    ASSERT_TRUE(RunFramesUntil([&] { return abOnMain && ntpOnMain; }));
}

// Four host threads send notifications while this thread keeps changing the listener list. A
// listener that stays registered must hear every call, even when entries around it come and go
// during a walk.
TEST_F(AndroidCallTest, ListenerChurnDuringAHostStormNeitherCrashesNorSkipsOthers) {
    // Atomic because several host threads may run the same listener at once. The listeners capture
    // these by reference, so the storm has to end before the test returns.
    std::atomic<int> kept{0}, steady{0}, churned{0};
    SdkAction::OnAction keeper([&](const std::string& k, int, const std::string&) {
        if (k == "storm") ++kept;
    });
    SdkAction::OnAction counter([&](const std::string& k, int, const std::string&) {
        if (k == "storm") ++steady;
    });
    Mgr::addAction(keeper);
    Mgr::addAction(counter);
    jmethodID start = host.StaticMethod(env, "startStorm", "(IILjava/lang/String;)V");
    jmethodID await = host.StaticMethod(env, "awaitStorm", "()I");
    LocalRef key = JavaText::NewString(env, "storm");
    constexpr int threads = 4, calls = 5000;
    env->CallStaticVoidMethod(host.get(), start, jint{threads}, jint{calls}, key.get());
    // A pending Java exception has to be caught before the next JNI call, and without a running
    // storm the counts below would mean nothing.
    ASSERT_FALSE(JavaVm::CatchException(env, "startStorm"));
    // Meanwhile the main thread adds and removes listeners, also ones placed before the counter.
    for (int i = 0; i < 2000; ++i) {
        SdkAction::OnAction passing([&](const std::string&, int, const std::string&) { ++churned; });
        Mgr::addAction(passing);
        // On every third pass the counter moves behind the passing listener. The list goes from
        // keeper, counter, passing to keeper, passing, counter, and removing the passing one then
        // shifts the counter forward, possibly in the middle of a walk.
        if (i % 3 == 0) {
            Mgr::removeAction(counter);
            Mgr::addAction(counter);
            Mgr::removeAction(passing);
        } else {
            Mgr::removeAction(passing);
        }
    }
    // Waits for the host threads to finish. Only then are the counters final.
    jint made = env->CallStaticIntMethod(host.get(), await);
    ASSERT_FALSE(JavaVm::CatchException(env, "awaitStorm"));
    // 4 threads times 5000 calls, so 20000.
    EXPECT_EQ(made, threads * calls);
    // A listener never removed hears every call, whatever happens around it.
    EXPECT_EQ(kept.load(), threads * calls);
    // The counter is off the list only for a moment now and then.
    EXPECT_GT(steady.load(), threads * calls / 2);
    // One call may reach the counter once at most. Hearing a call twice because of a removal and a
    // new add could push the count over this limit.
    EXPECT_LE(steady.load(), threads * calls);
    EXPECT_EQ(bridge->call->Listeners()._onActions.size(), 2u);  // the keeper and the counter are left
}

// The host keeps its reference to the lane after the manager is reset and may go on calling. Such
// calls must answer zero values and reach no old listener. TearDown resets the manager a second
// time, so Reset has to allow that too.
TEST_F(AndroidCallTest, HostCallbacksAfterShutdownAreDropped) {
    std::atomic<int> heard{0};
    Mgr::addAction(
        SdkAction::GetIntAction([&](const std::string&, int, const std::string&) -> std::optional<int32_t> {
            ++heard;
            return 5;
        }));
    // Shows that the listener was in place and answering, so the zero after the reset comes from
    // the reset.
    EXPECT_EQ(JavaBox::IntValue(env, AskGame("getInt", "k", 0, false, "").get()), 5);
    Mgr::Reset();  // the game shuts its bridge down; the host keeps the lane
    EXPECT_EQ(JavaBox::IntValue(env, AskGame("getInt", "k", 0, false, "").get()), 0);
    EXPECT_EQ(JavaBox::BoolValue(env, AskGame("is", "k", 0, false, "").get()), false);
    AskGame("on", "k", 0, false, "");
    // Counts only the call made before the reset.
    EXPECT_EQ(heard.load(), 1);
}

}  // namespace
