#include <gtest/gtest.h>

#include <stdexcept>

#include "HostFixture.h"
#include "sdk/host/AndroidClass.h"
#include "sdk/host/HostBinding.h"
#include "sdk/host/IosClass.h"
#include "sdk/host/JavaHandle.h"

namespace {
using sdk::bridge::AnyObject;
using sdk::host::AndroidClass;
using sdk::host::JavaHandle;

class AndroidBridgeTest : public HostFixture {};

TEST_F(AndroidBridgeTest, ReadsTheDescriptorAndHandsTheHostTheGamesLane) {
    EXPECT_EQ(AndroidClass::_BridgeClass, "volkaran.host.HostBridge");
    EXPECT_EQ(AndroidClass::_BridgeInstance, "INSTANCE");
    EXPECT_EQ(AndroidClass::_BridgeGetIntMethod, "hostGetInt");
    EXPECT_EQ(AndroidClass::_ILaneClass, "volkaran.host.GameLane");
    EXPECT_EQ(AndroidClass::_ILaneGetObjectMethod, "laneGetObject");
    ASSERT_TRUE(bridge->call);
    EXPECT_EQ(sdk::host::AndroidCall::Get(), bridge->call);
    LocalRef lane(
        env, env->CallStaticObjectMethod(host.get(), host.StaticMethod(env, "lane", "()Ljava/lang/Object;")));
    EXPECT_TRUE(env->IsSameObject(lane.get(), bridge->call->handle()->object().get()));
    EXPECT_EQ(sdk::host::IosClass::Create(), nullptr);
}

TEST_F(AndroidBridgeTest, QueriesOfEveryKindAreAnsweredByTheHost) {
    EXPECT_TRUE(Mgr::Is("sdkReady", 0, ""));
    EXPECT_FALSE(Mgr::Is("nothingConfigured", 0, ""));
    EXPECT_TRUE(Mgr::Jump("privacyCenter", "https://volkaran.example/privacy.html", 0));
    EXPECT_EQ(Mgr::GetInt("versionCode", 0, ""), 13);
    EXPECT_EQ(Mgr::GetInt("ab_intValue", 0, "lucky_gold_switch"), 2);  // the string selects the entry
    EXPECT_EQ(Mgr::GetInt("nothingConfigured", 0, ""), -1);
    EXPECT_EQ(Mgr::GetString("sysLanguageCode", 0, ""), "en");
    EXPECT_EQ(Mgr::GetString("ab_stringValue", 0, "greeting"), "hello from the host");
    EXPECT_EQ(Mgr::GetLong("host_answer", 0, ""), 1234567890123LL);
    EXPECT_EQ(Mgr::GetFloat("ab_floatValue", 0, "speed"), 1.5f);
    EXPECT_EQ(Mgr::GetDouble("config_doubleValue", 0, "ratio"), 0.25);
    EXPECT_TRUE(Mgr::GetObject("nothingConfigured", 0, "").IsNull());

    Mgr::On("GameInit", 0, "");
    Mgr::Do("ad_closeAd", 4, true, "s\xC3\xA9");
    AnyObject records = Mgr::GetObject("host_records", 0, "");
    ASSERT_FALSE(records.IsNull());
    auto opaque = records.As<std::shared_ptr<const AnyObject::Opaque>>();
    ASSERT_TRUE(opaque && std::dynamic_pointer_cast<const JavaHandle>(*opaque));
    EXPECT_NE(records.ToString().find("do|ad_closeAd|4|true|s\xC3\xA9"), std::string::npos)
        << records.ToString();
    const std::string lines = Records();
    EXPECT_NE(lines.find("on|GameInit|0|"), std::string::npos) << lines;
    EXPECT_NE(lines.find("jump|privacyCenter|https://volkaran.example/privacy.html|0"), std::string::npos)
        << lines;
}

TEST_F(AndroidBridgeTest, SetWrapsTheValueByItsRuntimeType) {
    AnyObject records = Mgr::GetObject("host_records", 0, "");
    struct Case {
        AnyObject value;
        std::string seen;
    };
    const Case cases[] = {
        {AnyObject(int32_t{-5}), "java.lang.Integer:-5"},
        {AnyObject(std::string("text")), "java.lang.String:text"},
        {AnyObject(int64_t{1} << 40), "java.lang.Long:1099511627776"},
        {AnyObject(2.5f), "java.lang.Float:2.5"},
        {AnyObject(0.125), "java.lang.Double:0.125"},
        {AnyObject(true), "java.lang.Boolean:true"},
        {AnyObject(nullptr), "null"},
        {records, "java.util.ArrayList:"},  // a Java handle passes unchanged
        {AnyObject(std::shared_ptr<const AnyObject::Opaque>(bridge->call->handle())), "lane"},
    };
    for (const Case& c : cases) {
        CallHost("clearRecords", "()V");
        Mgr::Set("wrap", 1, false, "v", c.value);
        EXPECT_EQ(Records().rfind("set|wrap|1|false|v|" + c.seen, 0), 0u) << Records();
    }
}

TEST_F(AndroidBridgeTest, HostExceptionsAreLoggedAndAnswerTheDefaults) {
    engine::LogCapture log;
    EXPECT_EQ(Mgr::GetInt("host_fail", 0, ""), -1);
    EXPECT_FALSE(Mgr::Is("host_fail", 0, ""));
    EXPECT_EQ(Mgr::GetString("host_fail", 0, ""), "");
    EXPECT_EQ(Mgr::GetDouble("host_fail", 0, ""), -1.0);
    EXPECT_TRUE(Mgr::GetObject("host_fail", 0, "").IsNull());
    Mgr::On("host_fail", 0, "");
    EXPECT_EQ(
        log.Count("threw java.lang.IllegalStateException: reference host: configured to fail on host_fail"),
        6)
        << log.Text();
    EXPECT_TRUE(log.Contains("the host's hostGetInt(host_fail)")) << log.Text();
    EXPECT_EQ(Mgr::GetInt("versionCode", 0, ""), 13);  // the bridge still works
}

TEST_F(AndroidBridgeTest, UnusableDescriptorsAreRejected) {
    for (const char* text : {"null", "not json", "[1,2]", R"({"bridge":{"clazz":"a"}})", R"({"ILane":{}})",
                             R"({"bridge":"text","ILane":{}})"}) {
        EXPECT_THROW(AndroidClass::Parse(text), std::runtime_error) << text;
        EXPECT_FALSE(AndroidClass::jObject) << text;
        EXPECT_EQ(AndroidClass::_jsonString, text);
    }
    engine::LogCapture log;
    AndroidClass::Log();
    EXPECT_TRUE(log.Contains(R"(UBridge:clazz: {"bridge":"text","ILane":{}})")) << log.Text();
}

TEST_F(AndroidBridgeTest, AnUnusableHostLeavesTheUsualBridgeWithOneLine) {
    JavaClass player = JavaClass::Find(env, JavaVm::PlayerClass);
    jfieldID field = env->GetStaticFieldID(player.get(), JavaVm::CurrentActivityField, "Ljava/lang/Object;");
    LocalRef activity(env, env->GetStaticObjectField(player.get(), field));
    const std::pair<const char*, const char*> hosts[] = {
        {R"({"bridge":{}})", "the bridge descriptor has no \"ILane\" object"},
        {R"({"bridge":{"clazz":"volkaran.host.Nope","instance":"X"},"ILane":{"clazz":"volkaran.host.GameLane"}})",
         "the host has no bridge class volkaran.host.Nope"},
        {R"({"bridge":{"clazz":"volkaran.host.HostBridge","instance":"NOPE"},"ILane":{}})",
         "the host's bridge instance volkaran.host.HostBridge.NOPE is missing"},
    };
    for (const auto& [descriptor, reason] : hosts) {
        LocalRef text = JavaText::NewString(env, descriptor);
        env->SetStaticObjectField(player.get(), field, text.get());  // the host's activity now says this
        Mgr::Reset();
        engine::LogCapture log;
        EXPECT_FALSE(sdk::host::HostBinding::Install(VOLKARAN_HOST_CLASS_DIR));
        EXPECT_EQ(log.Count("host bridge:"), 1) << log.Text();
        EXPECT_TRUE(log.Contains(reason)) << log.Text();
        EXPECT_EQ(Mgr::GetBridge().TypeName(), "DefaultProxy");
    }
    env->SetStaticObjectField(player.get(), field, activity.get());
    EXPECT_TRUE(sdk::host::HostBinding::Install(VOLKARAN_HOST_CLASS_DIR));
    EXPECT_EQ(Mgr::GetBridge().TypeName(), "AndroidBridge");
}

TEST_F(AndroidBridgeTest, NoLocalReferencesGrowOverAHundredThousandRequests) {
    testing::internal::CaptureStdout();
    long sum = 0;
    for (int i = 0; i < 100000; ++i) {
        sum += bridge->GetInt("versionCode", i, "");
        sum += static_cast<long>(bridge->GetString("sysLanguageCode", 0, "").size());
        if (i % 10 == 0) bridge->Set("wrap", i, true, "", AnyObject(int32_t{i}));
        if (i % 10 == 0) sum += bridge->GetObject("nothingConfigured", 0, "").IsNull() ? 1 : 0;
    }
    CallHost("clearRecords", "()V");
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(sum, 100000L * 15 + 10000);
    EXPECT_EQ(out.find("JNI local refs"), std::string::npos) << out.substr(0, 2000);
    EXPECT_EQ(out.find("WARNING"), std::string::npos) << out.substr(0, 2000);
}

}  // namespace
