#pragma once
#include <jni.h>

#include <memory>
#include <string>
#include <string_view>

namespace engine::java {

// A Java object kept across calls and threads: a JNI global reference shared by copies and released
// when the last copy goes.
class JavaObject {
  public:
    JavaObject() = default;
    // Takes a new global reference to the object; the local reference stays the caller's.
    static JavaObject FromLocal(JNIEnv* env, jobject local);

    jobject get() const { return ref_.get(); }
    explicit operator bool() const { return ref_ != nullptr; }
    bool operator==(const JavaObject& other) const { return ref_ == other.ref_; }

    // An instance method of the object's class; nullptr (logged) when there is none.
    jmethodID Method(JNIEnv* env, const char* name, const char* signature) const;
    // The object's Java text form; "null" for an empty handle.
    std::string ToString() const;

  private:
    std::shared_ptr<_jobject> ref_;
};

// A Java class kept across calls and threads.
class JavaClass {
  public:
    JavaClass() = default;
    // The class of that binary name ("java.lang.String" or "java/lang/String"); empty (logged) when
    // the class path has none.
    static JavaClass Find(JNIEnv* env, std::string_view name);

    jclass get() const { return static_cast<jclass>(object_.get()); }
    explicit operator bool() const { return static_cast<bool>(object_); }

    // A static field of object type; empty (logged) when absent or null.
    JavaObject GetStaticObjectField(JNIEnv* env, const char* name, const char* signature) const;
    jmethodID StaticMethod(JNIEnv* env, const char* name, const char* signature) const;
    // Whether the class has a static field of that name and type (nothing logged either way).
    bool HasStaticField(JNIEnv* env, const char* name, const char* signature) const;

  private:
    JavaObject object_;
    std::string name_;
};

}  // namespace engine::java
