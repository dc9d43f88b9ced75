/*
 * Finds, starts and shares the process's single JVM, and gives each thread its JNIEnv. Start loads
 * libjvm at run time, resolves the two invocation functions and publishes the VM in an atomic
 * pointer, from which Env and Running read without taking the start lock. Env attaches a foreign
 * thread on first use, and a thread-local object detaches it when the thread ends. CatchException
 * is the common end of JNI calls: it logs and clears what Java threw.
 */
#include "engine/platform/java/JavaVm.h"

#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/java/JavaRef.h"
#include "engine/platform/java/JavaText.h"

namespace engine::java {
namespace {

using CreateVmFn = jint(JNICALL*)(JavaVM**, void**, void*);
using CreatedVmsFn = jint(JNICALL*)(JavaVM**, jsize, jsize*);

// Serializes Start and guards the two plain variables below; vm is atomic because other threads
// read it without this lock.
std::mutex startLock;
std::atomic<JavaVM*> vm{nullptr};
double startMilliseconds = 0;
std::string startedClassPath;

// Detaches a thread that this layer attached, when the thread ends.
struct Attachment {
    // Stays false for a thread that was already attached, such as the one that created the VM, so
    // this layer does not detach what it did not attach.
    bool attached = false;
    ~Attachment() {
        JavaVM* current = vm.load();
        if (attached && current) current->DetachCurrentThread();
    }
};
thread_local Attachment attachment;

std::string JoinClassPath(const std::string& classPath) {
    std::string engineDir = JavaVm::EngineClassDir();
    if (classPath.empty()) return engineDir;
    std::error_code ec;
    // Compares the directories themselves and not their spelling, so a symbolic link to the
    // engine's directory is not added twice. With the error_code form, a path that does not exist
    // counts as different and does not throw.
    if (std::filesystem::equivalent(classPath, engineDir, ec)) return classPath;
    return classPath + ":" + engineDir;
}

bool CreateVm(void* library, const std::string& classPath, std::string& error) {
    auto created = reinterpret_cast<CreatedVmsFn>(dlsym(library, "JNI_GetCreatedJavaVMs"));
    auto create = reinterpret_cast<CreateVmFn>(dlsym(library, "JNI_CreateJavaVM"));
    if (!created || !create) {
        error = "the JVM library has no invocation interface";
        return false;
    }
    JavaVM* existing = nullptr;
    jsize count = 0;
    // A VM already created in this process is adopted with the options it has, since a second one
    // cannot be made; the options below then play no part.
    if (created(&existing, 1, &count) == JNI_OK && count > 0) {
        vm = existing;
        return true;
    }
    std::string classPathOption = "-Djava.class.path=" + classPath;
    // -Xrs leaves SIGINT and SIGTERM to the game; the serial collector starts fastest and needs the
    // fewest threads for the little garbage a bridge makes.
    std::vector<std::string> texts = {classPathOption, "-Xrs", "-XX:+UseSerialGC", "-Xss1m", "-Xmx128m"};
    // Extra options for diagnosis ("-Xcheck:jni", "-verbose:jni"), separated by spaces.
    if (const char* extra = std::getenv("VOLKARAN_JVM_OPTIONS")) {
        std::istringstream words(extra);
        for (std::string word; words >> word;) texts.push_back(word);
    }
    std::vector<JavaVMOption> options(texts.size());
    // These pointers lead into the strings of texts, so texts must be complete by now and must
    // outlive the create call; a later push_back could move the strings.
    for (size_t i = 0; i < texts.size(); ++i) options[i].optionString = texts[i].data();
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    // An option the VM does not know makes the start fail, and that includes words taken from the
    // environment variable.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* started = nullptr;
    JNIEnv* env = nullptr;
    jint status = create(&started, reinterpret_cast<void**>(&env), &args);
    if (status != JNI_OK) {
        error = "the JVM did not start (JNI status " + std::to_string(status) + ")";
        return false;
    }
    vm = started;
    return true;
}

}  // namespace

std::string JavaVm::EngineClassDir() {
#ifdef VOLKARAN_JAVA_CLASS_DIR
    return VOLKARAN_JAVA_CLASS_DIR;
#else
    return {};
#endif
}

std::string JavaVm::FindLibrary() {
    std::vector<std::filesystem::path> homes;
    // An empty JAVA_HOME counts as unset, and one without lib/server/libjvm.so falls through to
    // the default location.
    if (const char* home = std::getenv("JAVA_HOME"); home && *home) homes.emplace_back(home);
    homes.emplace_back("/usr/lib/jvm/default-java");
    for (const auto& home : homes) {
        std::error_code ec;
        std::filesystem::path library = home / "lib" / "server" / "libjvm.so";
        if (std::filesystem::is_regular_file(library, ec)) return library.string();
    }
    return {};
}

bool JavaVm::Start(const std::string& classPath, std::string& error) {
    std::lock_guard lock(startLock);
    const std::string joined = JoinClassPath(classPath);
    // A repeated Start succeeds without changing the VM; a different class path only earns a
    // warning.
    if (vm.load()) {
        if (joined != startedClassPath)
            Log::Warning("java: the VM already runs with class path " + startedClassPath + "; " + joined +
                         " is not added");
        return true;
    }
    const std::string library = FindLibrary();
    if (library.empty()) {
        error = "no Java runtime found (set JAVA_HOME, or install default-jre-headless)";
        return false;
    }
    auto begin = std::chrono::steady_clock::now();
    // The library stays loaded for the process: a JVM cannot be unloaded.
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!handle) {
        const char* reason = dlerror();
        error = "cannot open " + library + ": " + (reason ? reason : "unknown reason");
        return false;
    }
    // On failure vm stays null, so a later Start tries again from the beginning.
    if (!CreateVm(handle, joined, error)) return false;
    // Covers loading the library and creating the VM, but not the search for the library.
    startMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    startedClassPath = joined;
    return true;
}

bool JavaVm::Running() {
    return vm.load() != nullptr;
}

double JavaVm::StartMilliseconds() {
    // Waits for a Start in progress; the answer is 0 until one has succeeded.
    std::lock_guard lock(startLock);
    return startMilliseconds;
}

JNIEnv* JavaVm::Env() {
    JavaVM* current = vm.load();
    if (!current) return nullptr;
    JNIEnv* env = nullptr;
    jint status = current->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8);
    if (status == JNI_OK) return env;
    // Only a detached thread can be helped by attaching; any other status means this VM gives no
    // usable environment.
    if (status != JNI_EDETACHED) return nullptr;
    // Attached as a daemon so that this thread does not hold up a shutdown of the VM, which waits
    // for non-daemon threads.
    if (current->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        Log::Error("java: cannot attach this thread to the VM");
        return nullptr;
    }
    // Marks the thread for detaching at its end. Later calls on it return early, as GetEnv now
    // succeeds.
    attachment.attached = true;
    return env;
}

bool JavaVm::CatchException(JNIEnv* env, std::string_view what) {
    if (!env || !env->ExceptionCheck()) return false;
    LocalRef thrown(env, env->ExceptionOccurred());
    // Cleared before Describe, which makes JNI calls that are not allowed while an exception is
    // pending; the local reference keeps the thrown object usable.
    env->ExceptionClear();
    std::string text = JavaText::Describe(env, thrown.get());
    // The exception's own toString may throw too. That second exception is cleared without being
    // described, so the function ends with none pending.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        text = "(an exception that cannot describe itself)";
    }
    Log::Error("java: " + std::string(what) + " threw " + text);
    return true;
}

}  // namespace engine::java
