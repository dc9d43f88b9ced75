#pragma once
#include <jni.h>

#include <utility>

namespace engine::java {

// A JNI local reference deleted when it goes out of scope. Native code called on an attached thread
// never returns to Java, so every local it makes must be let go, or a long run grows the thread's
// reference table without bound.
class LocalRef {
  public:
    LocalRef() = default;
    LocalRef(JNIEnv* env, jobject object) : env_(env), object_(object) {}
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    LocalRef(LocalRef&& other) noexcept
        : env_(std::exchange(other.env_, nullptr)), object_(std::exchange(other.object_, nullptr)) {}
    LocalRef& operator=(LocalRef&& other) noexcept {
        if (this != &other) {
            Reset();
            env_ = std::exchange(other.env_, nullptr);
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    ~LocalRef() { Reset(); }

    jobject get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }
    // Gives up ownership, for a reference handed back to Java as a native method's result.
    jobject release() { return std::exchange(object_, nullptr); }
    void Reset() {
        if (env_ && object_) env_->DeleteLocalRef(object_);
        object_ = nullptr;
    }

  private:
    JNIEnv* env_ = nullptr;
    jobject object_ = nullptr;
};

}  // namespace engine::java
