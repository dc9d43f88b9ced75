#pragma once
#include <jni.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/java/JavaRef.h"

namespace engine::java {

// The boxed wrappers of java.lang (Integer, Long, Float, Double, Boolean, String): making them from
// native values and reading them back with a type check.
class JavaBox {
  public:
    static LocalRef Integer(JNIEnv* env, int32_t value);
    static LocalRef Long(JNIEnv* env, int64_t value);
    static LocalRef Float(JNIEnv* env, float value);
    static LocalRef Double(JNIEnv* env, double value);
    static LocalRef Boolean(JNIEnv* env, bool value);
    static LocalRef String(JNIEnv* env, std::string_view value);

    // The value of a boxed object of exactly that kind; nothing for null or any other type.
    static std::optional<int32_t> IntValue(JNIEnv* env, jobject object);
    static std::optional<int64_t> LongValue(JNIEnv* env, jobject object);
    static std::optional<float> FloatValue(JNIEnv* env, jobject object);
    static std::optional<double> DoubleValue(JNIEnv* env, jobject object);
    static std::optional<bool> BoolValue(JNIEnv* env, jobject object);
    static std::optional<std::string> StringValue(JNIEnv* env, jobject object);
    static bool IsString(JNIEnv* env, jobject object);
};

}  // namespace engine::java
