// Costs of the host SDK binding over the embedded JVM: JVM start-up when the host bridge is asked for
// (goal: at most 300 ms), one outgoing GetInt round trip (goal: at most 5 µs), and one host callback
// from the host's own thread delivered to the main thread (goal: within one frame).
#include <benchmark/benchmark.h>

#if VOLKARAN_HAS_JNI
#include <atomic>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/java/JavaCall.h"
#include "engine/platform/java/JavaObject.h"
#include "engine/platform/java/JavaText.h"
#include "engine/platform/java/JavaVm.h"
#include "sdk/bridge/Loom.h"
#include "sdk/host/AndroidBridge.h"

namespace {
using namespace engine::java;

// The process's JVM with the reference host; false when this machine has no Java runtime.
bool StartHost(benchmark::State& state) {
    std::string error;
    if (!JavaVm::Start(VOLKARAN_HOST_CLASS_DIR, error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    return true;
}

void BM_JvmStartup(benchmark::State& state) {
    for (auto _ : state) {
        if (!StartHost(state)) return;
    }
    state.counters["start_ms"] = JavaVm::StartMilliseconds();
}
// A JVM starts once per process: one iteration, run first.
BENCHMARK(BM_JvmStartup)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_HostGetIntRoundTrip(benchmark::State& state) {
    if (!StartHost(state)) return;
    sdk::host::AndroidBridge bridge;
    int64_t sum = 0;
    for (auto _ : state) sum += bridge.GetInt("versionCode", 0, "");
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_HostGetIntRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_HostCallbackToMainThread(benchmark::State& state) {
    if (!StartHost(state)) return;
    engine::World world;
    sdk::bridge::Loom::Current();
    sdk::host::AndroidBridge bridge;
    std::atomic<bool> arrived{false};
    bridge.addAction(sdk::bridge::SdkAction::OnAction([&](const std::string& key, int, const std::string&) {
        if (key == "bench_tick") sdk::bridge::Loom::QueueOnMainThread([&] { arrived = true; });
    }));
    JNIEnv* env = JavaVm::Env();
    JavaClass host = JavaClass::Find(env, "volkaran.host.HostBridge");
    jmethodID ask = host.StaticMethod(env, "askGame",
                                      "(Ljava/lang/String;Ljava/lang/String;IZLjava/lang/String;Ljava/lang/"
                                      "Object;)Ljava/lang/Object;");
    LocalRef kind = JavaText::NewString(env, "on"), key = JavaText::NewString(env, "bench_tick"),
             empty = JavaText::NewString(env, "");
    jvalue args[] = {JavaCall::Arg(kind),  JavaCall::Arg(key),   JavaCall::Arg(jint{0}),
                     JavaCall::Arg(false), JavaCall::Arg(empty), JavaCall::Arg(jobject{nullptr})};
    int64_t frames = 0;
    for (auto _ : state) {
        arrived = false;
        // The host's own thread calls the game; the call returns once the listener has queued its work.
        JavaCall::StaticObject(env, host.get(), ask, args, "askGame");
        while (!arrived) {
            world.RunFrame(1.0 / 60);
            ++frames;
        }
    }
    state.counters["frames_per_callback"] =
        benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HostCallbackToMainThread)->Unit(benchmark::kMicrosecond);

}  // namespace
#endif
