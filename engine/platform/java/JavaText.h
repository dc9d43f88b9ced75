#pragma once
#include <jni.h>

#include <string>
#include <string_view>

#include "engine/platform/java/JavaRef.h"

namespace engine::java {

// Text across the boundary. Java strings are UTF-16; the game's text is UTF-8. The conversion goes
// through UTF-16 rather than JNI's "modified UTF-8", which differs for characters outside the BMP.
class JavaText {
  public:
    // A new java.lang.String; an empty reference if Java could not make one (logged).
    static LocalRef NewString(JNIEnv* env, std::string_view text);
    // The UTF-8 text of a java.lang.String; "" for null.
    static std::string ToUtf8(JNIEnv* env, jstring text);
    // The object's Java text form (String.valueOf): "null" for null.
    static std::string Describe(JNIEnv* env, jobject object);
};

}  // namespace engine::java
