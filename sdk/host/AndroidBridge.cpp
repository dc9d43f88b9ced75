/*
 * Carries bridge requests to a Java host over JNI. The constructor reads the descriptor, finds the
 * bridge instance, resolves its methods, creates the callback endpoint and hands it over with a
 * first Set, and each step needs the ones before it. Each request then fetches the JNI
 * environment, turns its texts into Java strings, packs the arguments in signature order and calls
 * through a stored method id. A request with no environment or no answer falls back to a default,
 * so failures surface as ordinary values.
 */
#include "sdk/host/AndroidBridge.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "engine/platform/java/JavaBox.h"
#include "engine/platform/java/JavaCall.h"
#include "engine/platform/java/JavaText.h"
#include "engine/platform/java/JavaVm.h"
#include "sdk/bridge/SdkLog.h"
#include "sdk/facade/SdkConst.h"
#include "sdk/host/AndroidClass.h"

namespace sdk::host {
using bridge::AnyObject;
using bridge::ForceLog;
using bridge::SdkLog;
using engine::java::JavaBox;
using engine::java::JavaCall;
using engine::java::JavaClass;
using engine::java::JavaText;
using engine::java::JavaVm;
using engine::java::LocalRef;

namespace {

// JNI descriptor of the argument list (String, int, String), which eight of the eleven methods
// share. Signature appends the return type: Signature("Z") gives
// "(Ljava/lang/String;ILjava/lang/String;)Z".
constexpr const char* kThreeArgs = "(Ljava/lang/String;ILjava/lang/String;)";

std::string Signature(const char* result) {
    return std::string(kThreeArgs) + result;
}

// Names the call in a logged Java exception: "hostGetInt(sdkReady)".
std::string What(const std::string& method, const std::string& key) {
    return "the host's " + method + "(" + key + ")";
}

}  // namespace

AndroidBridge::AndroidBridge() {
    // Fills the static descriptor fields that the rest of the constructor and Resolve read, so it
    // has to run first.
    AndroidClass::build();
    JNIEnv* env = JavaVm::Env();
    if (!env) throw std::runtime_error("no Java VM is running");
    JavaClass type = JavaClass::Find(env, AndroidClass::_BridgeClass);
    if (!type) throw std::runtime_error("the host has no bridge class " + AndroidClass::_BridgeClass);
    // The instance field is of the bridge's own class, or declared as a plain Object.
    std::string fieldType = "L" + AndroidClass::_BridgeClass + ";";
    // JNI writes class names with slashes: "Lcom.host.Bridge;" becomes "Lcom/host/Bridge;".
    std::replace(fieldType.begin(), fieldType.end(), '.', '/');
    // A JNI field lookup needs the exact declared type, so a field declared as Object is not found
    // under the bridge's own class. Only these two declarations are tried.
    if (!type.HasStaticField(env, AndroidClass::_BridgeInstance.c_str(), fieldType.c_str()))
        fieldType = "Ljava/lang/Object;";
    _androidJavaObject =
        type.GetStaticObjectField(env, AndroidClass::_BridgeInstance.c_str(), fieldType.c_str());
    if (!_androidJavaObject)
        throw std::runtime_error("the host's bridge instance " + AndroidClass::_BridgeClass + "." +
                                 AndroidClass::_BridgeInstance + " is missing");
    // Must precede the Set below, which uses the method id and the name stored here.
    Resolve(env);
    call = AndroidCall::Create(AndroidClass::_ILaneClass);
    if (!call) throw std::runtime_error("cannot implement the host's interface " + AndroidClass::_ILaneClass);
    // Hands the endpoint to the host as the object argument; Wrap unpacks the handle back into its
    // Java object. It is the last step, so the bridge is fully set up before the host can call
    // back.
    Set(SdkConst::GAME, 0, false, "", AnyObject(std::shared_ptr<const AnyObject::Opaque>(call->handle())));
}

// The endpoint is shared, so releasing this pointer alone need not end it; Shutdown detaches it
// explicitly. The test covers a null pointer.
AndroidBridge::~AndroidBridge() {
    if (call) call->Shutdown();
}

// Looks up each method by its name from the descriptor and its exact signature, and stores the id
// in methods_ and the name in names_.
void AndroidBridge::Resolve(JNIEnv* env) {
    struct Slot {
        jmethodID* id;
        const std::string* name;
        std::string signature;
    };
    // The position in this table is the index into names_ that each request uses for its log text:
    // 0 is on, 4 is set, 10 is getObject. Inserting or reordering a row means changing those
    // indexes, and a further row also needs a larger names_ array.
    const Slot slots[] = {
        {&methods_.on, &AndroidClass::_BridgeOnMethod, Signature("V")},
        {&methods_.do_, &AndroidClass::_BridgeDoMethod, "(Ljava/lang/String;IZLjava/lang/String;)V"},
        {&methods_.is, &AndroidClass::_BridgeIsMethod, Signature("Z")},
        {&methods_.jump, &AndroidClass::_BridgeJumpMethod, "(Ljava/lang/String;Ljava/lang/String;I)Z"},
        {&methods_.set, &AndroidClass::_BridgeSetMethod,
         "(Ljava/lang/String;IZLjava/lang/String;Ljava/lang/Object;)V"},
        {&methods_.getInt, &AndroidClass::_BridgeGetIntMethod, Signature("I")},
        {&methods_.getString, &AndroidClass::_BridgeGetStringMethod, Signature("Ljava/lang/String;")},
        {&methods_.getLong, &AndroidClass::_BridgeGetLongMethod, Signature("J")},
        {&methods_.getFloat, &AndroidClass::_BridgeGetFloatMethod, Signature("F")},
        {&methods_.getDouble, &AndroidClass::_BridgeGetDoubleMethod, Signature("D")},
        {&methods_.getObject, &AndroidClass::_BridgeGetObjectMethod, Signature("Ljava/lang/Object;")},
    };
    // A missing method is logged once here; its requests then answer the defaults.
    for (size_t i = 0; i < std::size(slots); ++i) names_[i] = *slots[i].name;
    // A failed lookup leaves that id null and the loop goes on, so one absent method does not stop
    // the others from being resolved.
    for (const Slot& slot : slots) {
        *slot.id = _androidJavaObject.Method(env, slot.name->c_str(), slot.signature.c_str());
        if (!*slot.id)
            SdkLog::LogError(ForceLog{}, "AndroidBridge: the host's bridge has no method ", *slot.name,
                             slot.signature);
    }
}

// The C++ type held decides the Java box: an int32_t of 5 becomes an Integer and an int64_t of 5 a
// Long, which Java treats as different classes. An empty value gives an empty reference, which is
// Java null.
LocalRef AndroidBridge::Wrap(JNIEnv* env, const AnyObject& anyObject) {
    struct Visitor {
        JNIEnv* env;
        LocalRef operator()(std::monostate) const { return {}; }
        LocalRef operator()(bool v) const { return JavaBox::Boolean(env, v); }
        LocalRef operator()(int32_t v) const { return JavaBox::Integer(env, v); }
        LocalRef operator()(int64_t v) const { return JavaBox::Long(env, v); }
        LocalRef operator()(float v) const { return JavaBox::Float(env, v); }
        LocalRef operator()(double v) const { return JavaBox::Double(env, v); }
        LocalRef operator()(const std::string& v) const { return JavaBox::String(env, v); }
        // Opaque objects can come from elsewhere than Java, so the cast checks at run time for a
        // JavaHandle. Anything else is logged and sent as null.
        LocalRef operator()(const std::shared_ptr<const AnyObject::Opaque>& v) const {
            // NewLocalRef makes a separate reference for the result, so the handle keeps its own
            // and stays usable after this call.
            if (auto java = std::dynamic_pointer_cast<const JavaHandle>(v))
                return LocalRef(env, env->NewLocalRef(java->object().get()));
            SdkLog::LogError(ForceLog{},
                             "AndroidBridge: an object that is not a Java object goes to the host as null");
            return {};
        }
    };
    return std::visit(Visitor{env}, anyObject.value());
}

// Without a JNI environment the request is dropped silently, as in Do and Set.
void AndroidBridge::On(const std::string& key, int intValue, const std::string& strValue) {
    JNIEnv* env = JavaVm::Env();
    if (!env) return;
    // The strings are named locals because args holds only raw references to them; they must live
    // until the call returns.
    LocalRef k = JavaText::NewString(env, key), s = JavaText::NewString(env, strValue);
    // A jvalue is an untyped union, so the order and types here must match the signature in
    // Resolve; neither the compiler nor JNI is bound to catch a mismatch.
    jvalue args[] = {JavaCall::Arg(k), JavaCall::Arg(jint{intValue}), JavaCall::Arg(s)};
    JavaCall::Void(env, _androidJavaObject.get(), methods_.on, args, What(names_[0], key));
}

void AndroidBridge::Do(const std::string& key, int intValue, bool boolValue, const std::string& strValue) {
    JNIEnv* env = JavaVm::Env();
    if (!env) return;
    LocalRef k = JavaText::NewString(env, key), s = JavaText::NewString(env, strValue);
    // The flag sits between the integer and the text, matching the "IZ" in this method's own
    // signature.
    jvalue args[] = {JavaCall::Arg(k), JavaCall::Arg(jint{intValue}), JavaCall::Arg(boolValue),
                     JavaCall::Arg(s)};
    JavaCall::Void(env, _androidJavaObject.get(), methods_.do_, args, What(names_[1], key));
}

bool AndroidBridge::Is(const std::string& key, int intValue, const std::string& strValue) {
    JNIEnv* env = JavaVm::Env();
    if (!env) return false;
    LocalRef k = JavaText::NewString(env, key), s = JavaText::NewString(env, strValue);
    jvalue args[] = {JavaCall::Arg(k), JavaCall::Arg(jint{intValue}), JavaCall::Arg(s)};
    // An empty result means the call gave no answer; it is reported as false, the same as a real
    // "no".
    return JavaCall::Boolean(env, _androidJavaObject.get(), methods_.is, args, What(names_[2], key))
        .value_or(false);
}

bool AndroidBridge::Jump(const std::string& key, const std::string& strValue, int intValue) {
    JNIEnv* env = JavaVm::Env();
    if (!env) return false;
    LocalRef k = JavaText::NewString(env, key), s = JavaText::NewString(env, strValue);
    // Text before integer, unlike the other requests: the signature is (String, String, int).
    jvalue args[] = {JavaCall::Arg(k), JavaCall::Arg(s), JavaCall::Arg(jint{intValue})};
    return JavaCall::Boolean(env, _androidJavaObject.get(), methods_.jump, args, What(names_[3], key))
        .value_or(false);
}

void AndroidBridge::Set(const std::string& key, int intValue, bool boolValue, const std::string& strValue,
                        const AnyObject& anyObject) {
    JNIEnv* env = JavaVm::Env();
    if (!env) return;
    LocalRef k = JavaText::NewString(env, key), s = JavaText::NewString(env, strValue);
    // Held in a local for the same reason as the strings: the reference must stay valid until the
    // host's method returns.
    LocalRef wrapped = Wrap(env, anyObject);
    jvalue args[] = {JavaCall::Arg(k), JavaCall::Arg(jint{intValue}), JavaCall::Arg(boolValue),
                     JavaCall::Arg(s), JavaCall::Arg(wrapped)};
    JavaCall::Void(env, _androidJavaObject.get(), methods_.set, args, What(names_[4], key));
}

// Both failure paths, no environment and no answer, give the same default, so callers see one
// fallback value. The other typed getters follow this pattern with the default of their own type.
int32_t AndroidBridge::GetInt(const std::string& key, int intValue, const std::string& strValue) {
    JNIEnv* env = JavaVm::Env();
    if (!env) return SdkConst::DEFAULT_INT;
    LocalRef k = JavaText::NewString(env, key), s = JavaText::NewString(env, strValue);
    jvalue args[] = {JavaCall::Arg(k), JavaCall::Arg(jint{intValue}), JavaCall::Arg(s)};
    return JavaCall::Int(env, _androidJavaObject.get(), methods_.getInt, args, What(names_[5], key))
        .value_or(SdkConst::DEFAULT_INT);
}

std::string AndroidBridge::GetString(const std::string& key, int intValue, const std::string& strValue) {
    JNIEnv* env = JavaVm::Env();
    if (!env) return SdkConst::DEFAULT_STRING;
    LocalRef k = JavaText::NewString(env, key), s = JavaText::NewString(env, strValue);
    jvalue args[] = {JavaCall::Arg(k), JavaCall::Arg(jint{intValue}), JavaCall::Arg(s)};
    // The default applies only when there is no result at all; an empty string in the result is
    // passed on as it is.
    return JavaCall::String(env, _androidJavaObject.get(), methods_.getString, args, What(names_[6], key))
        .value_or(SdkConst::DEFAULT_STRING);
}

// Only the answer is 64 bits wide; the integer argument is still a 32-bit Java int.
int64_t AndroidBridge::GetLong(const std::string& key, int intValue, const std::string& strValue) {
    JNIEnv* env = JavaVm::Env();
    if (!env) return SdkConst::DEFAULT_LONG;
    LocalRef k = JavaText::NewString(env, key), s = JavaText::NewString(env, strValue);
    jvalue args[] = {JavaCall::Arg(k), JavaCall::Arg(jint{intValue}), JavaCall::Arg(s)};
    return JavaCall::Long(env, _androidJavaObject.get(), methods_.getLong, args, What(names_[7], key))
        .value_or(SdkConst::DEFAULT_LONG);
}

float AndroidBridge::GetFloat(const std::string& key, int intValue, const std::string& strValue) {
    JNIEnv* env = JavaVm::Env();
    if (!env) return SdkConst::DEFAULT_FLOAT;
    LocalRef k = JavaText::NewString(env, key), s = JavaText::NewString(env, strValue);
    jvalue args[] = {JavaCall::Arg(k), JavaCall::Arg(jint{intValue}), JavaCall::Arg(s)};
    return JavaCall::Float(env, _androidJavaObject.get(), methods_.getFloat, args, What(names_[8], key))
        .value_or(SdkConst::DEFAULT_FLOAT);
}

double AndroidBridge::GetDouble(const std::string& key, int intValue, const std::string& strValue) {
    JNIEnv* env = JavaVm::Env();
    if (!env) return SdkConst::DEFAULT_DOUBLE;
    LocalRef k = JavaText::NewString(env, key), s = JavaText::NewString(env, strValue);
    jvalue args[] = {JavaCall::Arg(k), JavaCall::Arg(jint{intValue}), JavaCall::Arg(s)};
    return JavaCall::Double(env, _androidJavaObject.get(), methods_.getDouble, args, What(names_[9], key))
        .value_or(SdkConst::DEFAULT_DOUBLE);
}

// The answer stays an opaque Java handle and is not unboxed: a Java Integer comes back as a
// handle, not as an int32_t. Passing it to Set later gives the host the same Java object, because
// Wrap recognises the handle.
AnyObject AndroidBridge::GetObject(const std::string& key, int intValue, const std::string& strValue) {
    JNIEnv* env = JavaVm::Env();
    if (!env) return nullptr;
    LocalRef k = JavaText::NewString(env, key), s = JavaText::NewString(env, strValue);
    jvalue args[] = {JavaCall::Arg(k), JavaCall::Arg(jint{intValue}), JavaCall::Arg(s)};
    auto answer =
        JavaCall::Object(env, _androidJavaObject.get(), methods_.getObject, args, What(names_[10], key));
    // Two cases end here: the call gave no answer, or the host answered with Java null. The first
    // test must come first, since an empty optional must not be dereferenced.
    if (!answer || !*answer) return nullptr;
    return AnyObject(std::shared_ptr<const AnyObject::Opaque>(
        std::make_shared<const JavaHandle>(engine::java::JavaObject::FromLocal(env, answer->get()))));
}

}  // namespace sdk::host
