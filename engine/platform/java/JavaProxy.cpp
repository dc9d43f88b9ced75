/*
 * Lets Java call native receivers through proxy objects. Create stores the receiver in a
 * process-wide registry under a new handle and has the Java handler class build a proxy carrying
 * that number; each interface call then enters InvokeNative, which looks the handle up, runs the
 * receiver and turns C++ exceptions into Java ones. The registry counts the calls running per
 * handle, and Release uses that count before it removes the entry. One mutex guards the registry,
 * and it is not held while a receiver's Invoke runs.
 */
#include "engine/platform/java/JavaProxy.h"

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/platform/java/JavaCall.h"
#include "engine/platform/java/JavaRef.h"
#include "engine/platform/java/JavaText.h"
#include "engine/platform/java/JavaVm.h"

namespace engine::java {
namespace {

constexpr const char* kHandlerClass = "volkaran.engine.NativeInvocationHandler";

// The receivers reachable from Java, by handle. A handle, not a pointer, crosses into Java, so a
// call for a released proxy finds nothing instead of freed memory.
struct Registry {
    struct Entry {
        std::shared_ptr<JavaProxy::Receiver> receiver;
        int running = 0;
    };
    std::mutex lock;
    std::condition_variable idle;
    std::unordered_map<int64_t, Entry> entries;
    // Starts at 1 because a handle_ of 0 marks a released proxy. Numbers are not reused, so an old
    // handle cannot reach a newer receiver.
    int64_t next = 1;
};

// Never destroyed: Java threads may still call in while the process exits.
Registry& Receivers() {
    static Registry* registry = new Registry();
    return *registry;
}

// Handles the calls made on this thread, to tell a receiver releasing itself from others.
thread_local std::unordered_map<int64_t, int>* callsOnThisThread = nullptr;

struct Handler {
    JavaClass type;
    jmethodID create = nullptr;
    jobject dropped = nullptr;  // global, for the process
};

// Declared ahead because Bind needs its address, while its body needs BoundHandler, which runs
// Bind.
jobject JNICALL InvokeNative(JNIEnv* env, jclass, jlong handle, jstring method, jobjectArray args);

bool Bind(JNIEnv* env, Handler& handler) {
    handler.type = JavaClass::Find(env, kHandlerClass);
    if (!handler.type) return false;
    // The name and signature must match the Java declaration: J, String and Object[] correspond to
    // handle, method and args. The jclass parameter is there because the native method is static.
    JNINativeMethod natives[] = {
        {const_cast<char*>("invokeNative"),
         const_cast<char*>("(JLjava/lang/String;[Ljava/lang/Object;)Ljava/lang/Object;"),
         reinterpret_cast<void*>(&InvokeNative)}};
    if (env->RegisterNatives(handler.type.get(), natives, 1) != JNI_OK) {
        JavaVm::CatchException(env, "registering the native invocation handler");
        return false;
    }
    handler.create = handler.type.StaticMethod(env, "create", "(Ljava/lang/String;J)Ljava/lang/Object;");
    jfieldID field = env->GetStaticFieldID(handler.type.get(), "DROPPED", "Ljava/lang/Object;");
    if (!field || JavaVm::CatchException(env, "finding the handler's dropped marker")) return false;
    LocalRef dropped(env, env->GetStaticObjectField(handler.type.get(), field));
    // The local reference ends with this function, but the marker is needed for later calls. A
    // null field gives a null global reference, which makes the binding fail below.
    handler.dropped = env->NewGlobalRef(dropped.get());
    return handler.create && handler.dropped;
}

const Handler* BoundHandler(JNIEnv* env) {
    static Handler handler;
    // Runs once, even with several threads arriving together, and the outcome is kept: after a
    // failed binding later calls get nullptr without another try.
    static const bool bound = Bind(env, handler);
    return bound ? &handler : nullptr;
}

// Finding the entry and counting the call happen under one lock, so Release cannot remove the
// entry in between. The returned shared_ptr keeps the receiver alive even if it releases its own
// proxy during the call.
std::shared_ptr<JavaProxy::Receiver> Enter(int64_t handle) {
    Registry& registry = Receivers();
    std::lock_guard lock(registry.lock);
    auto it = registry.entries.find(handle);
    if (it == registry.entries.end()) return nullptr;
    ++it->second.running;
    return it->second.receiver;
}

void Leave(int64_t handle) {
    Registry& registry = Receivers();
    std::lock_guard lock(registry.lock);
    auto it = registry.entries.find(handle);
    if (it != registry.entries.end() && --it->second.running == 0) registry.idle.notify_all();
}

jobject JNICALL InvokeNative(JNIEnv* env, jclass, jlong handle, jstring method, jobjectArray args) {
    std::shared_ptr<JavaProxy::Receiver> receiver = Enter(handle);
    if (!receiver) {
        const Handler* handler = BoundHandler(env);
        // The marker is not null, so it differs from the nullptr a receiver may answer.
        return handler ? env->NewLocalRef(handler->dropped) : nullptr;
    }
    // The outermost call on a thread lends its map to the nested ones. If the receiver for handle
    // 7 calls Java and is called back on the same thread, both frames count in one map and the
    // entry for 7 reaches 2.
    std::unordered_map<int64_t, int> calls;
    if (!callsOnThisThread) callsOnThisThread = &calls;
    ++(*callsOnThisThread)[handle];
    jobject result = nullptr;
    try {
        result = receiver->Invoke(env, JavaText::ToUtf8(env, method), args);
    } catch (const std::exception& e) {
        // A Java exception that is already pending is kept, as it is the original cause and JNI
        // does not allow FindClass while one is pending.
        if (!env->ExceptionCheck()) {
            LocalRef type(env, env->FindClass("java/lang/RuntimeException"));
            env->ThrowNew(static_cast<jclass>(type.get()), e.what());
        }
        result = nullptr;
    } catch (...) {
        if (!env->ExceptionCheck()) {
            LocalRef type(env, env->FindClass("java/lang/RuntimeException"));
            env->ThrowNew(static_cast<jclass>(type.get()), "the native receiver failed");
        }
        result = nullptr;
    }
    if (--(*callsOnThisThread)[handle] == 0) callsOnThisThread->erase(handle);
    if (callsOnThisThread == &calls) callsOnThisThread = nullptr;
    // Dropped before Leave lowers the count, so a finished call no longer holds the receiver.
    // After a self-release this may be the last reference, and the receiver is then destroyed
    // here, once Invoke has returned.
    receiver.reset();
    Leave(handle);
    return result;
}

}  // namespace

std::unique_ptr<JavaProxy> JavaProxy::Create(const std::string& interfaceName,
                                             std::shared_ptr<Receiver> receiver) {
    JNIEnv* env = JavaVm::Env();
    if (!env || !receiver) return nullptr;
    const Handler* handler = BoundHandler(env);
    if (!handler) {
        Log::Error("java: the engine's invocation handler is not on the class path (" +
                   JavaVm::EngineClassDir() + ")");
        return nullptr;
    }
    Registry& registry = Receivers();
    int64_t handle = 0;
    {
        std::lock_guard lock(registry.lock);
        handle = registry.next++;
        // Registered before the proxy exists, since Java needs the handle to build it; a failure
        // below takes the entry out again.
        registry.entries[handle].receiver = std::move(receiver);
    }
    LocalRef name = JavaText::NewString(env, interfaceName);
    jvalue args[] = {JavaCall::Arg(name), JavaCall::Arg(jlong{handle})};
    auto proxy = JavaCall::StaticObject(env, handler->type.get(), handler->create, args,
                                        "making a proxy of " + interfaceName);
    if (!proxy || !*proxy) {
        std::lock_guard lock(registry.lock);
        registry.entries.erase(handle);
        return nullptr;
    }
    return std::unique_ptr<JavaProxy>(new JavaProxy(JavaObject::FromLocal(env, proxy->get()), handle));
}

JavaProxy::~JavaProxy() {
    Release();
}

void JavaProxy::Release() {
    if (!handle_) return;
    Registry& registry = Receivers();
    std::unique_lock lock(registry.lock);
    auto it = registry.entries.find(handle_);
    if (it != registry.entries.end()) {
        // Calls of this handle further up this thread's own stack cannot end until Release
        // returns, so they are not waited for. With one running call that is this thread's own, 1
        // <= 1 holds at once.
        int own = 0;
        if (callsOnThisThread) {
            auto mine = callsOnThisThread->find(handle_);
            if (mine != callsOnThisThread->end()) own = mine->second;
        }
        registry.idle.wait(lock, [&] {
            // Looked up again by key, because the lock is open during the wait and an insertion
            // may rehash the map, which invalidates iterators.
            auto current = registry.entries.find(handle_);
            return current == registry.entries.end() || current->second.running <= own;
        });
        registry.entries.erase(handle_);
    }
    // Makes a second Release, such as the destructor's, return at once. object_ stays, since Java
    // may still hold the proxy.
    handle_ = 0;
}

int JavaProxy::AttachedReceivers() {
    Registry& registry = Receivers();
    std::lock_guard lock(registry.lock);
    return static_cast<int>(registry.entries.size());
}

}  // namespace engine::java
