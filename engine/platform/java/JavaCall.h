#pragma once
#include <jni.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/java/JavaRef.h"

namespace engine::java {

// Calls of resolved Java methods by result kind. A missing method or a Java exception gives nothing
// (the exception logged and cleared, naming `what`), and the caller answers its default.
class JavaCall {
  public:
    static bool Void(JNIEnv* env, jobject target, jmethodID method, const jvalue* args,
                     std::string_view what);
    static std::optional<bool> Boolean(JNIEnv* env, jobject target, jmethodID method, const jvalue* args,
                                       std::string_view what);
    static std::optional<int32_t> Int(JNIEnv* env, jobject target, jmethodID method, const jvalue* args,
                                      std::string_view what);
    static std::optional<int64_t> Long(JNIEnv* env, jobject target, jmethodID method, const jvalue* args,
                                       std::string_view what);
    static std::optional<float> Float(JNIEnv* env, jobject target, jmethodID method, const jvalue* args,
                                      std::string_view what);
    static std::optional<double> Double(JNIEnv* env, jobject target, jmethodID method, const jvalue* args,
                                        std::string_view what);
    // A Java null answers an empty reference; a failure answers nothing.
    static std::optional<LocalRef> Object(JNIEnv* env, jobject target, jmethodID method, const jvalue* args,
                                          std::string_view what);
    // A Java null answers "".
    static std::optional<std::string> String(JNIEnv* env, jobject target, jmethodID method,
                                             const jvalue* args, std::string_view what);
    static std::optional<LocalRef> StaticObject(JNIEnv* env, jclass type, jmethodID method,
                                                const jvalue* args, std::string_view what);

    static jvalue Arg(jint v) {
        jvalue value;
        value.i = v;
        return value;
    }
    static jvalue Arg(bool v) {
        jvalue value;
        value.z = v ? JNI_TRUE : JNI_FALSE;
        return value;
    }
    static jvalue Arg(jlong v) {
        jvalue value;
        value.j = v;
        return value;
    }
    static jvalue Arg(jobject v) {
        jvalue value;
        value.l = v;
        return value;
    }
    static jvalue Arg(const LocalRef& v) { return Arg(v.get()); }
};

}  // namespace engine::java
