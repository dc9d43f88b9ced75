#pragma once
#include <jni.h>

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/java/JavaProxy.h"
#include "sdk/bridge/ListenerLists.h"
#include "sdk/host/JavaHandle.h"

namespace sdk::host {

// The game's listener endpoint for the host SDK: a Java-interface proxy whose every call arrives here,
// on the host's calling thread, and is dispatched by method name to the listeners of that kind.
class AndroidCall : public engine::java::JavaProxy::Receiver {
  public:
    // A proxy implementing the named Java interface, remembered as `_imp`; nullptr (logged) when
    // the proxy cannot be made.
    static std::shared_ptr<AndroidCall> Create(const std::string& javaInterface);
    static std::shared_ptr<AndroidCall> Get();

    // The proxy as the protocol's "any object", to hand to the host.
    std::shared_ptr<const JavaHandle> handle() const { return handle_; }
    std::string TypeName() const { return "AndroidCall"; }

    // Listener lists; safe from any thread, also from inside a listener.
    template <class Listener>
    void Add(const Listener& listener) {
        std::lock_guard lock(listLock_);
        lists_.Add(listener);
    }
    template <class Listener>
    void Remove(const Listener& listener) {
        std::lock_guard lock(listLock_);
        lists_.Remove(listener);
    }
    // A copy of the lists as they are now.
    bridge::ListenerLists Listeners() const;

    // One call of the host: the interface method's name and its argument list (null for none).
    jobject Invoke(JNIEnv* env, const std::string& methodName, jobjectArray args) override;
    // Detaches the endpoint: host calls still running finish, later ones are dropped.
    void Shutdown();

    // The eleven interface method names, in protocol order, taken from the descriptor at creation.
    using MethodNames = std::array<std::string, 11>;
    const MethodNames& methodNames() const { return names_; }

  private:
    static inline std::mutex impLock_;
    static inline std::shared_ptr<AndroidCall> _imp;

    class Args;
    template <class List>
    std::vector<typename List::value_type> Walk(List bridge::ListenerLists::*list) const;
    template <class Listener>
    bool StillListening(std::vector<Listener> bridge::ListenerLists::*list, const Listener& listener) const;
    void LogInvalid(const char* operation, const Args& args) const;

    jobject On(const Args& args);
    jobject Do(const Args& args);
    jobject Is(const Args& args);
    jobject Jump(const Args& args);
    jobject Set(const Args& args);
    jobject GetInt(const Args& args);
    jobject GetString(const Args& args);
    jobject GetLong(const Args& args);
    jobject GetFloat(const Args& args);
    jobject GetDouble(const Args& args);
    jobject GetObject(const Args& args);

    MethodNames names_;
    std::unique_ptr<engine::java::JavaProxy> proxy_;
    std::shared_ptr<const JavaHandle> handle_;
    mutable std::mutex listLock_;
    bridge::ListenerLists lists_;
};

}  // namespace sdk::host
