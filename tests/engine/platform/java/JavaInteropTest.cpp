/*
 * Runs the C++ to Java layer against a real JVM: boxing values, calling methods, turning Java
 * exceptions into empty answers, and letting Java call back into C++ through proxies. The tests
 * share one JVM in the process, which the fixture starts if needed, and each gets the JNIEnv of
 * its own thread. Calls go out through JavaCall with a method ID and come back as optional
 * results; proxy calls travel the other way into an EchoReceiver. The last tests watch for thread
 * attachments and local references that pile up.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "JavaTestVm.h"
#include "engine/core/Log.h"
#include "engine/platform/java/JavaBox.h"
#include "engine/platform/java/JavaCall.h"
#include "engine/platform/java/JavaObject.h"
#include "engine/platform/java/JavaProxy.h"
#include "engine/platform/java/JavaText.h"

namespace {
using namespace engine::java;

class Interop : public JavaVmTest {};

TEST_F(Interop, BoxesEveryWrapperAndReadsItBackOnlyAsItsOwnType) {
    LocalRef i = JavaBox::Integer(env, -7);
    // 1 << 40 does not fit in 32 bits, so a long cut down to an int on the way would show up when
    // read back.
    LocalRef l = JavaBox::Long(env, int64_t{1} << 40);
    LocalRef f = JavaBox::Float(env, 1.5f);
    // 0.1 has different nearest values as float and double, so the exact comparison below fails if
    // the value passes through a float.
    LocalRef d = JavaBox::Double(env, 0.1);
    LocalRef b = JavaBox::Boolean(env, true);
    LocalRef s =
        JavaBox::String(env, "h\xC3\xA9llo \xF0\x9F\x8E\xB2");  // "héllo" and a die (outside the BMP)

    EXPECT_EQ(JavaBox::IntValue(env, i.get()), -7);
    EXPECT_EQ(JavaBox::LongValue(env, l.get()), int64_t{1} << 40);
    EXPECT_EQ(JavaBox::FloatValue(env, f.get()), 1.5f);
    EXPECT_EQ(JavaBox::DoubleValue(env, d.get()), 0.1);
    EXPECT_EQ(JavaBox::BoolValue(env, b.get()), true);
    EXPECT_EQ(JavaBox::StringValue(env, s.get()), "h\xC3\xA9llo \xF0\x9F\x8E\xB2");
    // Java sees real UTF-16: six characters and a surrogate pair.
    EXPECT_EQ(env->GetStringLength(static_cast<jstring>(s.get())), 8);
    EXPECT_EQ(JavaText::Describe(env, i.get()), "-7");
    EXPECT_EQ(JavaText::Describe(env, f.get()), "1.5");
    EXPECT_EQ(JavaText::Describe(env, nullptr), "null");

    // A wrapper of another type gives no value, even where Java could widen or narrow it: a Long
    // is not read as an int, nor a Float as a double. Null is treated the same way.
    EXPECT_FALSE(JavaBox::IntValue(env, l.get()));
    EXPECT_FALSE(JavaBox::IntValue(env, nullptr));
    EXPECT_FALSE(JavaBox::BoolValue(env, i.get()));
    EXPECT_FALSE(JavaBox::StringValue(env, i.get()));
    EXPECT_FALSE(JavaBox::DoubleValue(env, f.get()));
}

TEST_F(Interop, CallsMethodsOfEveryResultKindAndReadsStaticFields) {
    LocalRef padded = JavaText::NewString(env, "  Volkaran  ");
    JavaObject text = JavaObject::FromLocal(env, padded.get());
    auto trimmed =
        JavaCall::String(env, text.get(), text.Method(env, "trim", "()Ljava/lang/String;"), nullptr, "trim");
    EXPECT_EQ(trimmed, "Volkaran");
    // Two spaces, eight letters and two more spaces make 12; the trim above returned a new string
    // and left this one as it was.
    EXPECT_EQ(JavaCall::Int(env, text.get(), text.Method(env, "length", "()I"), nullptr, "length"), 12);
    EXPECT_EQ(JavaCall::Boolean(env, text.get(), text.Method(env, "isEmpty", "()Z"), nullptr, "isEmpty"),
              false);
    jvalue at[] = {JavaCall::Arg(jint{2})};
    auto tail =
        JavaCall::Object(env, text.get(), text.Method(env, "substring", "(I)Ljava/lang/String;"), at, "sub");
    // Two checks are needed: the first asks whether the call went through, the second whether the
    // object it returned is non-null. Only then may the reference be read as a string.
    ASSERT_TRUE(tail && *tail);
    EXPECT_EQ(JavaText::ToUtf8(env, static_cast<jstring>(tail->get())), "Volkaran  ");

    // Nine billion is beyond the 32-bit range, so the result must be carried as a full jlong.
    LocalRef big = JavaBox::Long(env, 9000000000LL);
    EXPECT_EQ(
        JavaCall::Long(env, big.get(), JavaObject::FromLocal(env, big.get()).Method(env, "longValue", "()J"),
                       nullptr, "longValue"),
        9000000000LL);
    LocalRef half = JavaBox::Double(env, 0.5);
    // Double.floatValue converts inside Java, so one boxed Double serves both the float and the
    // double call. 0.5 is exact in both types, which allows an equality check.
    EXPECT_EQ(JavaCall::Float(env, half.get(),
                              JavaObject::FromLocal(env, half.get()).Method(env, "floatValue", "()F"),
                              nullptr, "floatValue"),
              0.5f);
    EXPECT_EQ(JavaCall::Double(env, half.get(),
                               JavaObject::FromLocal(env, half.get()).Method(env, "doubleValue", "()D"),
                               nullptr, "doubleValue"),
              0.5);

    JavaClass builderType = JavaClass::Find(env, "java.lang.StringBuilder");
    ASSERT_TRUE(builderType);
    LocalRef builderLocal(
        env, env->NewObject(builderType.get(), env->GetMethodID(builderType.get(), "<init>", "()V")));
    JavaObject builder = JavaObject::FromLocal(env, builderLocal.get());
    jvalue length[] = {JavaCall::Arg(jint{0})};
    // A void method has no value to hand back, so the result only says whether the call finished
    // without an exception.
    EXPECT_TRUE(
        JavaCall::Void(env, builder.get(), builder.Method(env, "setLength", "(I)V"), length, "setLength"));

    JavaClass booleanType = JavaClass::Find(env, "java.lang.Boolean");
    JavaObject yes = booleanType.GetStaticObjectField(env, "TRUE", "Ljava/lang/Boolean;");
    EXPECT_EQ(JavaBox::BoolValue(env, yes.get()), true);
    JavaClass stringType = JavaClass::Find(env, "java.lang.String");
    jvalue number[] = {JavaCall::Arg(jint{42})};
    auto fortyTwo = JavaCall::StaticObject(env, stringType.get(),
                                           stringType.StaticMethod(env, "valueOf", "(I)Ljava/lang/String;"),
                                           number, "valueOf");
    ASSERT_TRUE(fortyTwo);
    EXPECT_EQ(JavaText::ToUtf8(env, static_cast<jstring>(fortyTwo->get())), "42");
}

TEST_F(Interop, JavaExceptionsAndMissingNamesAreLoggedAndAnswerNothing) {
    engine::LogCapture log;
    LocalRef local = JavaText::NewString(env, "abc");
    JavaObject text = JavaObject::FromLocal(env, local.get());
    // "abc" has three characters, so substring(10) is certain to throw.
    jvalue far[] = {JavaCall::Arg(jint{10})};
    auto answer = JavaCall::Object(env, text.get(), text.Method(env, "substring", "(I)Ljava/lang/String;"),
                                   far, "cutting");
    EXPECT_FALSE(answer);
    EXPECT_TRUE(log.Contains("java: cutting threw java.lang.StringIndexOutOfBoundsException")) << log.Text();
    // The exception must be cleared as well as logged. Most JNI functions may not be called while
    // one is pending, so the lookups that follow would otherwise be misuse.
    EXPECT_FALSE(env->ExceptionCheck());

    EXPECT_EQ(text.Method(env, "noSuchMethod", "()V"), nullptr);
    EXPECT_TRUE(log.Contains("NoSuchMethodError")) << log.Text();
    // A failed method lookup gives a null ID, and a call with a null ID gives an empty answer.
    // That lets callers pass Method's result straight into a call, as these tests do, without
    // checking it in between.
    EXPECT_FALSE(JavaCall::Int(env, text.get(), nullptr, nullptr, "a missing method"));
    EXPECT_FALSE(JavaClass::Find(env, "volkaran.NoSuchClass"));
    EXPECT_TRUE(log.Contains("NoClassDefFoundError")) << log.Text();
    // The class exists and only the field is missing, so the failure comes from the field lookup
    // and shows as an empty JavaObject.
    EXPECT_FALSE(
        JavaClass::Find(env, "java.lang.Boolean").GetStaticObjectField(env, "NOPE", "Ljava/lang/Boolean;"));
    EXPECT_FALSE(env->ExceptionCheck());
}

// Answers each call with a text naming the method and its first argument, on whatever thread.
struct EchoReceiver : JavaProxy::Receiver {
    // Both are atomic because Invoke may run on a Java thread while the test's thread owns the
    // receiver.
    std::atomic<int> calls{0};
    std::atomic<bool> offMainThread{false};
    // Taken when the receiver is constructed, so it must be created on the test's own thread for
    // offMainThread to mean anything.
    std::thread::id mainThread = std::this_thread::get_id();
    bool fail = false;

    // The result is a local reference handed over to the caller. Each return uses release(),
    // because the LocalRef would otherwise delete the reference on leaving the function and the
    // caller would receive a dead one.
    jobject Invoke(JNIEnv* env, const std::string& method, jobjectArray args) override {
        // Counted before the failure check, so a call that throws is counted too.
        ++calls;
        if (std::this_thread::get_id() != mainThread) offMainThread = true;
        if (fail) throw std::runtime_error("boom");
        // getAsInt is declared to return int, so Java has to be given an Integer here; the text
        // used for other methods could not be unboxed.
        if (method == "getAsInt") return JavaBox::Integer(env, 5).release();
        std::string first = "none";
        // The array may be null for a method without arguments, and then the text ends in "none".
        if (args && env->GetArrayLength(args) > 0) {
            LocalRef item(env, env->GetObjectArrayElement(args, 0));
            first = JavaText::Describe(env, item.get());
        }
        return JavaText::NewString(env, "got:" + method + ":" + first).release();
    }
};

TEST_F(Interop, ProxyCallsReachTheReceiverFromJavaCallersAndJavaThreads) {
    auto receiver = std::make_shared<EchoReceiver>();
    auto function = JavaProxy::Create("java.util.function.Function", receiver);
    ASSERT_TRUE(function);
    jobject proxy = function->object().get();
    LocalRef x = JavaText::NewString(env, "x");
    jvalue args[] = {JavaCall::Arg(x)};
    auto applied = JavaCall::String(
        env, proxy, function->object().Method(env, "apply", "(Ljava/lang/Object;)Ljava/lang/Object;"), args,
        "apply");
    EXPECT_EQ(applied, "got:apply:x");
    // Object's own methods are answered in Java.
    EXPECT_NE(function->object().ToString().find("java.util.function.Function"), std::string::npos);
    // Still one: the ToString call above did not reach the receiver.
    EXPECT_EQ(receiver->calls, 1);

    // The same receiver now serves a second proxy, so its count carries on from 1 and the run call
    // brings it to 2.
    auto runnable = JavaProxy::Create("java.lang.Runnable", receiver);
    ASSERT_TRUE(runnable);
    JavaClass threadType = JavaClass::Find(env, "java.lang.Thread");
    LocalRef thread(env,
                    env->NewObject(threadType.get(),
                                   env->GetMethodID(threadType.get(), "<init>", "(Ljava/lang/Runnable;)V"),
                                   runnable->object().get()));
    JavaObject javaThread = JavaObject::FromLocal(env, thread.get());
    ASSERT_TRUE(
        JavaCall::Void(env, javaThread.get(), javaThread.Method(env, "start", "()V"), nullptr, "start"));
    // Joining makes the test wait until run has returned. Reading the count and the flag before
    // that would race with the Java thread.
    ASSERT_TRUE(
        JavaCall::Void(env, javaThread.get(), javaThread.Method(env, "join", "()V"), nullptr, "join"));
    EXPECT_EQ(receiver->calls, 2);
    EXPECT_TRUE(receiver->offMainThread);
}

TEST_F(Interop, ReceiverFailureReachesTheJavaCallerAsAnException) {
    engine::LogCapture log;
    auto receiver = std::make_shared<EchoReceiver>();
    receiver->fail = true;
    auto function = JavaProxy::Create("java.util.function.Function", receiver);
    ASSERT_TRUE(function);
    jvalue args[] = {JavaCall::Arg(jobject{nullptr})};
    // The error crosses the border twice: the C++ exception from Invoke becomes a Java
    // RuntimeException with the same message, and JavaCall then logs that and returns an empty
    // result. A C++ exception must not unwind through Java frames.
    auto applied = JavaCall::Object(
        env, function->object().get(),
        function->object().Method(env, "apply", "(Ljava/lang/Object;)Ljava/lang/Object;"), args, "apply");
    EXPECT_FALSE(applied);
    EXPECT_TRUE(log.Contains("java: apply threw java.lang.RuntimeException: boom")) << log.Text();
}

TEST_F(Interop, ReleasedProxyAnswersZeroWithoutReachingTheReceiver) {
    // The count covers the whole process, so the test compares against a starting value instead of
    // assuming zero.
    const int before = JavaProxy::AttachedReceivers();
    auto receiver = std::make_shared<EchoReceiver>();
    auto supplier = JavaProxy::Create("java.util.function.IntSupplier", receiver);
    ASSERT_TRUE(supplier);
    EXPECT_EQ(JavaProxy::AttachedReceivers(), before + 1);
    // A separate handle to the Java object, so that it can still be called after the supplier is
    // gone.
    JavaObject proxy = supplier->object();
    jmethodID getAsInt = proxy.Method(env, "getAsInt", "()I");
    EXPECT_EQ(JavaCall::Int(env, proxy.get(), getAsInt, nullptr, "getAsInt"), 5);

    supplier.reset();  // the Java object lives on, as it would inside a host that kept it
    EXPECT_EQ(JavaProxy::AttachedReceivers(), before);
    EXPECT_EQ(JavaCall::Int(env, proxy.get(), getAsInt, nullptr, "getAsInt"), 0);
    // Two calls were made but only the one before the reset got through; the receiver itself is
    // still alive here, so the zero comes from the detached proxy.
    EXPECT_EQ(receiver->calls, 1);
}

TEST_F(Interop, ThreadsThatAttachAreDetachedWhenTheyEnd) {
    JavaClass threadType = JavaClass::Find(env, "java.lang.Thread");
    jmethodID all = threadType.StaticMethod(env, "getAllStackTraces", "()Ljava/util/Map;");
    // Gives the number of live Java threads, or -1 if listing them fails, which the check for a
    // count above zero catches at the start.
    auto countThreads = [&] {
        auto map = JavaCall::StaticObject(env, threadType.get(), all, nullptr, "listing threads");
        if (!map || !*map) return -1;
        JavaObject threads = JavaObject::FromLocal(env, map->get());
        return JavaCall::Int(env, threads.get(), threads.Method(env, "size", "()I"), nullptr, "size")
            .value_or(-1);
    };
    const int before = countThreads();
    ASSERT_GT(before, 0);
    for (int i = 0; i < 40; ++i) {
        // A JNIEnv is valid only on its own thread, so the worker asks for one instead of
        // capturing the fixture's.
        std::thread worker([] {
            JNIEnv* mine = JavaVm::Env();
            ASSERT_NE(mine, nullptr);
            EXPECT_EQ(JavaBox::IntValue(mine, JavaBox::Integer(mine, 3).get()), 3);
        });
        // Each worker ends before the next starts, so attachments that are undone never add up,
        // while forty left behind would give before + 40, far over the limit of before + 2.
        worker.join();
    }
    // Daemon threads of the VM itself may come and go; forty leaked attachments would not.
    EXPECT_LE(countThreads(), before + 2);
}

TEST_F(Interop, NoLocalReferencesGrowOverAHundredThousandCalls) {
    JavaClass stringType = JavaClass::Find(env, "java.lang.String");
    // Looked up once outside the loop; the ID stays valid because stringType keeps the class
    // loaded.
    jmethodID length = env->GetMethodID(stringType.get(), "length", "()I");
    // The JVM's JNI checker prints its warnings to standard output, so capturing that is how the
    // test sees them.
    testing::internal::CaptureStdout();
    long total = 0;
    for (int i = 0; i < 100000; ++i) {
        LocalRef boxed = JavaBox::Integer(env, i);
        total += JavaBox::IntValue(env, boxed.get()).value_or(0) % 3;
        LocalRef text = JavaText::NewString(env, "call");
        // "call" has four characters, so these calls alone add 400,000 when they all succeed. The
        // total is checked afterwards to show that the loop did real work and did not merely
        // collect empty answers.
        total += JavaCall::Int(env, text.get(), length, nullptr, "length").value_or(0);
        total += static_cast<long>(JavaText::Describe(env, boxed.get()).size());
    }
    std::string clean = testing::internal::GetCapturedStdout();
    EXPECT_GT(total, 100000);
    EXPECT_EQ(clean.find("JNI local refs"), std::string::npos) << clean.substr(0, 2000);
    EXPECT_EQ(clean.find("WARNING"), std::string::npos) << clean.substr(0, 2000);

    // The checking VM does see growth: leaking on purpose is reported.
    testing::internal::CaptureStdout();
    std::vector<jobject> leaked;
    // release() gives up ownership without deleting, so 200 references are alive at once.
    for (int i = 0; i < 200; ++i) leaked.push_back(JavaBox::Integer(env, i).release());
    std::string leaky = testing::internal::GetCapturedStdout();
    // Deleted only after the output is captured, so that they do not count against later tests on
    // this thread.
    for (jobject ref : leaked) env->DeleteLocalRef(ref);
    EXPECT_NE(leaky.find("JNI local refs"), std::string::npos)
        << "the JVM did not report local reference growth; is -Xcheck:jni on?";
}

}  // namespace
