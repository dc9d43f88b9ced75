/*
 * Converts C++ values to Java wrapper objects and back through JNI. Boxing calls the wrapper
 * class's static valueOf, while unboxing first checks the object's class and then calls its reader
 * method. Both take their classes and method IDs from one table, built on first use and shared by
 * all later calls. Strings use the table only for the class check and leave the conversion to
 * JavaText.
 */
#include "engine/platform/java/JavaBox.h"

#include "engine/platform/java/JavaText.h"
#include "engine/platform/java/JavaVm.h"

namespace engine::java {
namespace {

// One wrapper class with its factory and its reader, resolved once for the process (the VM lives as
// long as the process, so the global class references are never released).
struct Wrapper {
    // Stays null when the class isn't found, which makes Holds answer false.
    jclass type = nullptr;
    // Method IDs stay valid while their class is loaded, and the global reference in type keeps it
    // loaded.
    jmethodID valueOf = nullptr;
    jmethodID read = nullptr;

    Wrapper(JNIEnv* env, const char* name, const char* valueOfSignature, const char* reader,
            const char* readerSignature) {
        LocalRef local(env, env->FindClass(name));
        // A failed FindClass leaves an exception pending, and the lookups below must not run with
        // one; returning here leaves all three fields null.
        if (!local) {
            JavaVm::CatchException(env, std::string("finding ") + name);
            return;
        }
        // A local reference ends with the native call that made it and belongs to one thread, so
        // the table needs a global one.
        type = static_cast<jclass>(env->NewGlobalRef(local.get()));
        valueOf = env->GetStaticMethodID(type, "valueOf", valueOfSignature);
        read = env->GetMethodID(type, reader, readerSignature);
        JavaVm::CatchException(env, std::string("resolving ") + name);
    }
    // The null test matters because IsInstanceOf answers true for a null object, whatever the
    // class.
    bool Holds(JNIEnv* env, jobject object) const {
        return type && object && env->IsInstanceOf(object, type);
    }
};

struct Wrappers {
    Wrapper integer, longer, floating, doubled, boolean;
    jclass string = nullptr;

    // In the signatures J stands for long and Z for boolean, so "(J)Ljava/lang/Long;" takes a long
    // and returns a Long. A signature that doesn't match the Java method exactly makes the lookup
    // fail.
    explicit Wrappers(JNIEnv* env)
        : integer(env, "java/lang/Integer", "(I)Ljava/lang/Integer;", "intValue", "()I"),
          longer(env, "java/lang/Long", "(J)Ljava/lang/Long;", "longValue", "()J"),
          floating(env, "java/lang/Float", "(F)Ljava/lang/Float;", "floatValue", "()F"),
          doubled(env, "java/lang/Double", "(D)Ljava/lang/Double;", "doubleValue", "()D"),
          boolean(env, "java/lang/Boolean", "(Z)Ljava/lang/Boolean;", "booleanValue", "()Z") {
        LocalRef local(env, env->FindClass("java/lang/String"));
        if (local) string = static_cast<jclass>(env->NewGlobalRef(local.get()));
        JavaVm::CatchException(env, "finding java/lang/String");
    }
};

// The static is initialised once even when threads race to it. The first caller's env is used only
// during construction and not kept, since a JNIEnv belongs to its thread, while global references
// and method IDs may be used from any thread.
const Wrappers& Cache(JNIEnv* env) {
    static const Wrappers wrappers(env);
    return wrappers;
}

// Tests valueOf before make runs, so a wrapper that could not be resolved gives an empty reference
// instead of a call through a null ID. The exception check comes straight after the call, before
// other JNI work.
template <class Make>
LocalRef Box(JNIEnv* env, const Wrapper& wrapper, const char* what, Make make) {
    if (!wrapper.valueOf) return {};
    LocalRef boxed(env, make(wrapper));
    JavaVm::CatchException(env, what);
    return boxed;
}

}  // namespace

// valueOf may hand out a shared object, as Java does for -128 to 127, so boxed values should be
// compared with equals and not by identity.
LocalRef JavaBox::Integer(JNIEnv* env, int32_t value) {
    const Wrapper& w = Cache(env).integer;
    return Box(env, w, "boxing an Integer",
               [&](const Wrapper& w) { return env->CallStaticObjectMethod(w.type, w.valueOf, jint{value}); });
}

LocalRef JavaBox::Long(JNIEnv* env, int64_t value) {
    const Wrapper& w = Cache(env).longer;
    return Box(env, w, "boxing a Long", [&](const Wrapper& w) {
        // Varargs are not converted to the Java signature, so the argument must already have the
        // 64-bit type that J stands for.
        return env->CallStaticObjectMethod(w.type, w.valueOf, static_cast<jlong>(value));
    });
}

LocalRef JavaBox::Float(JNIEnv* env, float value) {
    const Wrapper& w = Cache(env).floating;
    // A float passes through C varargs as a double; the call API with jvalue keeps it a float.
    return Box(env, w, "boxing a Float", [&](const Wrapper& w) {
        jvalue arg;
        arg.f = value;
        return env->CallStaticObjectMethodA(w.type, w.valueOf, &arg);
    });
}

LocalRef JavaBox::Double(JNIEnv* env, double value) {
    const Wrapper& w = Cache(env).doubled;
    return Box(env, w, "boxing a Double", [&](const Wrapper& w) {
        return env->CallStaticObjectMethod(w.type, w.valueOf, jdouble{value});
    });
}

LocalRef JavaBox::Boolean(JNIEnv* env, bool value) {
    const Wrapper& w = Cache(env).boolean;
    return Box(env, w, "boxing a Boolean", [&](const Wrapper& w) {
        // The jboolean is promoted to int in the varargs, which is how JNI reads a Z argument.
        return env->CallStaticObjectMethod(w.type, w.valueOf,
                                           static_cast<jboolean>(value ? JNI_TRUE : JNI_FALSE));
    });
}

LocalRef JavaBox::String(JNIEnv* env, std::string_view value) {
    return JavaText::NewString(env, value);
}

// Answers only for an Integer: a Long holding 5 gives nothing, as no reader here widens or
// narrows. Code that accepts any number has to try the readers in turn.
std::optional<int32_t> JavaBox::IntValue(JNIEnv* env, jobject object) {
    const Wrapper& w = Cache(env).integer;
    if (!w.Holds(env, object)) return std::nullopt;
    int32_t value = env->CallIntMethod(object, w.read);
    // A call that threw has no meaningful result, so the exception is checked before value is
    // used.
    if (JavaVm::CatchException(env, "unboxing")) return std::nullopt;
    return value;
}

std::optional<int64_t> JavaBox::LongValue(JNIEnv* env, jobject object) {
    const Wrapper& w = Cache(env).longer;
    if (!w.Holds(env, object)) return std::nullopt;
    int64_t value = env->CallLongMethod(object, w.read);
    if (JavaVm::CatchException(env, "unboxing")) return std::nullopt;
    return value;
}

std::optional<float> JavaBox::FloatValue(JNIEnv* env, jobject object) {
    const Wrapper& w = Cache(env).floating;
    if (!w.Holds(env, object)) return std::nullopt;
    float value = env->CallFloatMethod(object, w.read);
    if (JavaVm::CatchException(env, "unboxing")) return std::nullopt;
    return value;
}

std::optional<double> JavaBox::DoubleValue(JNIEnv* env, jobject object) {
    const Wrapper& w = Cache(env).doubled;
    if (!w.Holds(env, object)) return std::nullopt;
    double value = env->CallDoubleMethod(object, w.read);
    if (JavaVm::CatchException(env, "unboxing")) return std::nullopt;
    return value;
}

std::optional<bool> JavaBox::BoolValue(JNIEnv* env, jobject object) {
    const Wrapper& w = Cache(env).boolean;
    if (!w.Holds(env, object)) return std::nullopt;
    // Comparing with JNI_TRUE turns the 8-bit jboolean into a C++ bool.
    bool value = env->CallBooleanMethod(object, w.read) == JNI_TRUE;
    if (JavaVm::CatchException(env, "unboxing")) return std::nullopt;
    return value;
}

bool JavaBox::IsString(JNIEnv* env, jobject object) {
    // Only the class is cached for String, so the tests of Holds are repeated here and null counts
    // as no string.
    jclass type = Cache(env).string;
    return type && object && env->IsInstanceOf(object, type);
}

std::optional<std::string> JavaBox::StringValue(JNIEnv* env, jobject object) {
    // The cast below is unchecked in C++, and JNI string functions need a real java.lang.String,
    // so the class is tested first.
    if (!IsString(env, object)) return std::nullopt;
    return JavaText::ToUtf8(env, static_cast<jstring>(object));
}

}  // namespace engine::java
