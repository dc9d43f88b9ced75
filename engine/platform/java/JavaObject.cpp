/*
 * Keeps Java objects and classes usable beyond the native call that obtained them, by turning
 * short-lived local references into shared global ones. JavaClass holds its class through a
 * JavaObject, so both follow the same ownership, and an empty handle makes the lookups answer
 * empty results. Method and field IDs are looked up anew on each call and are not cached here.
 */
#include "engine/platform/java/JavaObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/java/JavaRef.h"
#include "engine/platform/java/JavaText.h"
#include "engine/platform/java/JavaVm.h"

namespace engine::java {

// Each call makes its own global reference, so two handles made separately from one Java object
// can compare unequal, while copies of a handle compare equal.
JavaObject JavaObject::FromLocal(JNIEnv* env, jobject local) {
    JavaObject object;
    if (!env || !local) return object;
    jobject global = env->NewGlobalRef(local);
    if (!global) return object;
    // Released on whichever thread lets the last copy go; that thread is attached on demand.
    object.ref_ = std::shared_ptr<_jobject>(global, [](jobject ref) {
        // A JNIEnv belongs to one thread, so it is fetched at release time and not captured from
        // the creating thread.
        if (JNIEnv* current = JavaVm::Env()) current->DeleteGlobalRef(ref);
    });
    return object;
}

jmethodID JavaObject::Method(JNIEnv* env, const char* name, const char* signature) const {
    if (!env || !ref_) return nullptr;
    LocalRef type(env, env->GetObjectClass(get()));
    jmethodID method = env->GetMethodID(static_cast<jclass>(type.get()), name, signature);
    if (JavaVm::CatchException(env, std::string("looking up method ") + name + signature)) return nullptr;
    return method;
}

std::string JavaObject::ToString() const {
    JNIEnv* env = JavaVm::Env();
    if (!env || !ref_) return "null";
    // Describe leaves an exception from toString pending and answers an empty text, so it is
    // logged and cleared on the next line.
    std::string text = JavaText::Describe(env, get());
    JavaVm::CatchException(env, "describing an object");
    return text;
}

JavaClass JavaClass::Find(JNIEnv* env, std::string_view name) {
    JavaClass found;
    if (!env) return found;
    std::string slashed(name);
    // FindClass wants slashes: "java.lang.String" becomes "java/lang/String". A nested class still
    // needs its '$' from the caller, as in "java.util.Map$Entry".
    std::replace(slashed.begin(), slashed.end(), '.', '/');
    LocalRef type(env, env->FindClass(slashed.c_str()));
    if (!type) {
        // CatchException logs when there was an exception, so the second message is only for a
        // null class without one.
        if (!JavaVm::CatchException(env, "finding class " + std::string(name)))
            Log::Error("java: no class " + std::string(name));
        return found;
    }
    found.object_ = JavaObject::FromLocal(env, type.get());
    found.name_ = std::string(name);
    return found;
}

JavaObject JavaClass::GetStaticObjectField(JNIEnv* env, const char* name, const char* signature) const {
    if (!env || !object_) return {};
    jfieldID field = env->GetStaticFieldID(get(), name, signature);
    if (!field) {
        JavaVm::CatchException(env, "looking up field " + name_ + "." + name);
        return {};
    }
    LocalRef value(env, env->GetStaticObjectField(get(), field));
    if (JavaVm::CatchException(env, "reading field " + name_ + "." + name)) return {};
    if (!value) Log::Error("java: the field " + name_ + "." + name + " is null");
    return JavaObject::FromLocal(env, value.get());
}

bool JavaClass::HasStaticField(JNIEnv* env, const char* name, const char* signature) const {
    if (!env || !object_) return false;
    jfieldID field = env->GetStaticFieldID(get(), name, signature);
    // Cleared directly, because CatchException would log an absence that is an ordinary answer
    // here.
    if (env->ExceptionCheck()) env->ExceptionClear();
    return field != nullptr;
}

jmethodID JavaClass::StaticMethod(JNIEnv* env, const char* name, const char* signature) const {
    if (!env || !object_) return nullptr;
    jmethodID method = env->GetStaticMethodID(get(), name, signature);
    if (JavaVm::CatchException(env, "looking up method " + name_ + "." + name + signature)) return nullptr;
    return method;
}

}  // namespace engine::java
