#pragma once
#include <jni.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/java/JavaObject.h"

namespace engine::java {

// A Java object implementing a Java interface with native code: every call of an interface method
// arrives at the receiver, on whichever Java thread made it. Releasing the proxy detaches the
// receiver: calls still running finish first, and later calls answer their zero value without
// reaching native code.
class JavaProxy {
  public:
    class Receiver {
      public:
        virtual ~Receiver() = default;
        // Answers a local reference for Java (or nullptr). A C++ exception becomes a Java
        // RuntimeException thrown to the caller.
        virtual jobject Invoke(JNIEnv* env, const std::string& method, jobjectArray args) = 0;
    };

    // A proxy of the named interface; nullptr (logged) when the interface or the engine's handler
    // class cannot be found.
    static std::unique_ptr<JavaProxy> Create(const std::string& interfaceName,
                                             std::shared_ptr<Receiver> receiver);
    ~JavaProxy();
    JavaProxy(const JavaProxy&) = delete;
    JavaProxy& operator=(const JavaProxy&) = delete;

    const JavaObject& object() const { return object_; }
    // Detaches the receiver now (the destructor does it too). Waits for calls in progress on other
    // threads; a call on this thread (a receiver releasing its own proxy) is not waited for.
    void Release();

    // Receivers attached right now, over all proxies: for tests and leak checks.
    static int AttachedReceivers();

  private:
    JavaProxy(JavaObject object, int64_t handle) : object_(std::move(object)), handle_(handle) {}

    JavaObject object_;
    int64_t handle_ = 0;
};

}  // namespace engine::java
