#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/java/JavaBox.h"
#include "engine/platform/java/JavaCall.h"
#include "engine/platform/java/JavaObject.h"
#include "engine/platform/java/JavaText.h"
#include "engine/platform/java/JavaVm.h"
#include "sdk/SdkFixture.h"
#include "sdk/host/AndroidBridge.h"

using engine::java::JavaBox;
using engine::java::JavaCall;
using engine::java::JavaClass;
using engine::java::JavaText;
using engine::java::JavaVm;
using engine::java::LocalRef;

// Lines that listeners write on host threads and the test reads. Guarded in C++: the host's own
// synchronisation happens inside the JVM, where the thread sanitizer cannot see it.
class Heard {
  public:
    void Add(std::string line) {
        std::lock_guard guard(lock_);
        lines_.push_back(std::move(line));
    }
    std::vector<std::string> Lines() const {
        std::lock_guard guard(lock_);
        return lines_;
    }

  private:
    mutable std::mutex lock_;
    std::vector<std::string> lines_;
};

// The SDK layer over a real JVM with the reference host SDK on its class path, the AndroidBridge
// installed in the bridge manager and the layer's logging on. Skips when there is no Java runtime.
class HostFixture : public SdkFixture {
  protected:
    void SetUp() override {
        SdkFixture::SetUp();
        if (JavaVm::FindLibrary().empty())
            GTEST_SKIP() << "no Java runtime here (set JAVA_HOME or install default-jdk-headless)";
        ::setenv("VOLKARAN_JVM_OPTIONS", "-Xcheck:jni", 0);
        std::string error;
        ASSERT_TRUE(JavaVm::Start(VOLKARAN_HOST_CLASS_DIR, error)) << error;
        env = JavaVm::Env();
        host = JavaClass::Find(env, "volkaran.host.HostBridge");
        ASSERT_TRUE(host);
        auto created = std::make_unique<sdk::host::AndroidBridge>();
        bridge = created.get();
        Mgr::SetBridge(std::move(created));
        SdkTest::NeedLog = true;
        CallHost("clearRecords", "()V");
    }

    void TearDown() override {
        Mgr::Reset();
        SdkFixture::TearDown();
    }

    // A static method of the reference host without arguments; its answer's text for an object.
    std::string CallHost(const char* name, const char* signature) {
        jmethodID method = host.StaticMethod(env, name, signature);
        if (std::string(signature).back() == 'V') {
            env->CallStaticVoidMethod(host.get(), method);
            JavaVm::CatchException(env, name);
            return {};
        }
        LocalRef answer(env, env->CallStaticObjectMethod(host.get(), method));
        JavaVm::CatchException(env, name);
        return JavaText::Describe(env, answer.get());
    }

    std::string Records() { return CallHost("records", "()Ljava/lang/String;"); }

    // The host calls one lane method from its own thread and waits; the boxed answer.
    LocalRef AskGame(const std::string& kind, const std::string& key, int intValue, bool boolValue,
                     const std::string& strValue, jobject anyObject = nullptr) {
        jmethodID ask =
            host.StaticMethod(env, "askGame",
                              "(Ljava/lang/String;Ljava/lang/String;IZLjava/lang/String;Ljava/lang/"
                              "Object;)Ljava/lang/Object;");
        LocalRef k = JavaText::NewString(env, kind), key_ = JavaText::NewString(env, key),
                 s = JavaText::NewString(env, strValue);
        jvalue args[] = {JavaCall::Arg(k),         JavaCall::Arg(key_), JavaCall::Arg(jint{intValue}),
                         JavaCall::Arg(boolValue), JavaCall::Arg(s),    JavaCall::Arg(anyObject)};
        auto answer = JavaCall::StaticObject(env, host.get(), ask, args, "askGame");
        return answer ? std::move(*answer) : LocalRef();
    }

    // The host calls the lane's handler directly with any argument list (null for none).
    LocalRef AskGameRaw(const std::string& method, const std::vector<jobject>* items) {
        jmethodID ask =
            host.StaticMethod(env, "askGameRaw", "(Ljava/lang/String;[Ljava/lang/Object;)Ljava/lang/Object;");
        LocalRef name = JavaText::NewString(env, method);
        LocalRef array;
        if (items) {
            LocalRef objectType(env, env->FindClass("java/lang/Object"));
            array = LocalRef(env, env->NewObjectArray(static_cast<jsize>(items->size()),
                                                      static_cast<jclass>(objectType.get()), nullptr));
            for (size_t i = 0; i < items->size(); ++i)
                env->SetObjectArrayElement(static_cast<jobjectArray>(array.get()), static_cast<jsize>(i),
                                           (*items)[i]);
        }
        jvalue args[] = {JavaCall::Arg(name), JavaCall::Arg(array)};
        auto answer = JavaCall::StaticObject(env, host.get(), ask, args, "askGameRaw");
        return answer ? std::move(*answer) : LocalRef();
    }

    // Runs frames until the condition holds; the host works on real time, so this waits for it.
    bool RunFramesUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            world().RunFrame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    JNIEnv* env = nullptr;
    JavaClass host;
    sdk::host::AndroidBridge* bridge = nullptr;
};
