/*
 * Runs Java methods that were looked up beforehand and turns each outcome into a C++ value. The
 * calls share one path: env, the target object or class and the method are checked for null, the
 * JNI call is made, and JavaVm::CatchException then logs and clears whatever Java threw. An
 * exception from the method is therefore not left pending, and the caller can go on using JNI.
 * Object results come back in a LocalRef that owns the local reference, and String is built on
 * Object.
 */
#include "engine/platform/java/JavaCall.h"

#include "engine/platform/java/JavaText.h"
#include "engine/platform/java/JavaVm.h"

namespace engine::java {
namespace {

// A failed lookup gives a null method ID, so callers may pass one on unchecked; a null here means
// that no JNI call is made and nothing is logged.
bool Callable(JNIEnv* env, jobject target, jmethodID method) {
    return env && target && method;
}

template <class R, class Invoke>
std::optional<R> Guarded(JNIEnv* env, std::string_view what, Invoke invoke) {
    // The returned value means nothing if Java threw, so result is handed on only after the check
    // finds no exception.
    R result = invoke();
    if (JavaVm::CatchException(env, what)) return std::nullopt;
    return result;
}

}  // namespace

bool JavaCall::Void(JNIEnv* env, jobject target, jmethodID method, const jvalue* args,
                    std::string_view what) {
    if (!Callable(env, target, method)) return false;
    env->CallVoidMethodA(target, method, args);
    return !JavaVm::CatchException(env, what);
}

std::optional<bool> JavaCall::Boolean(JNIEnv* env, jobject target, jmethodID method, const jvalue* args,
                                      std::string_view what) {
    if (!Callable(env, target, method)) return std::nullopt;
    return Guarded<bool>(env, what,
                         [&] { return env->CallBooleanMethodA(target, method, args) == JNI_TRUE; });
}

std::optional<int32_t> JavaCall::Int(JNIEnv* env, jobject target, jmethodID method, const jvalue* args,
                                     std::string_view what) {
    if (!Callable(env, target, method)) return std::nullopt;
    return Guarded<int32_t>(env, what, [&] { return env->CallIntMethodA(target, method, args); });
}

std::optional<int64_t> JavaCall::Long(JNIEnv* env, jobject target, jmethodID method, const jvalue* args,
                                      std::string_view what) {
    if (!Callable(env, target, method)) return std::nullopt;
    return Guarded<int64_t>(env, what, [&] { return env->CallLongMethodA(target, method, args); });
}

std::optional<float> JavaCall::Float(JNIEnv* env, jobject target, jmethodID method, const jvalue* args,
                                     std::string_view what) {
    if (!Callable(env, target, method)) return std::nullopt;
    return Guarded<float>(env, what, [&] { return env->CallFloatMethodA(target, method, args); });
}

std::optional<double> JavaCall::Double(JNIEnv* env, jobject target, jmethodID method, const jvalue* args,
                                       std::string_view what) {
    if (!Callable(env, target, method)) return std::nullopt;
    return Guarded<double>(env, what, [&] { return env->CallDoubleMethodA(target, method, args); });
}

std::optional<LocalRef> JavaCall::Object(JNIEnv* env, jobject target, jmethodID method, const jvalue* args,
                                         std::string_view what) {
    if (!Callable(env, target, method)) return std::nullopt;
    LocalRef result(env, env->CallObjectMethodA(target, method, args));
    if (JavaVm::CatchException(env, what)) return std::nullopt;
    return result;
}

std::optional<std::string> JavaCall::String(JNIEnv* env, jobject target, jmethodID method, const jvalue* args,
                                            std::string_view what) {
    // A Java null arrives as an engaged optional holding an empty reference, which ToUtf8 turns
    // into "". The cast is unchecked, so method must be one that returns java.lang.String.
    auto result = Object(env, target, method, args, what);
    if (!result) return std::nullopt;
    return JavaText::ToUtf8(env, static_cast<jstring>(result->get()));
}

// Failure and a null answer stay distinct here as well, so a caller that needs an object tests
// both, as JavaProxy::Create does.
std::optional<LocalRef> JavaCall::StaticObject(JNIEnv* env, jclass type, jmethodID method, const jvalue* args,
                                               std::string_view what) {
    if (!env || !type || !method) return std::nullopt;
    LocalRef result(env, env->CallStaticObjectMethodA(type, method, args));
    if (JavaVm::CatchException(env, what)) return std::nullopt;
    return result;
}

}  // namespace engine::java
