/*
 * Turns each call the host makes on a Java interface into calls of the game's registered
 * listeners. Invoke matches the method name to a handler, the handler reads its arguments through
 * Args, walks a copy of one listener list, and boxes the answer for Java. Notifications reach each
 * listener still registered, while queries stop at the first one that answers. The lists are
 * shared between threads under listLock_, which is not held while a listener runs, so listeners
 * may change the lists themselves. AndroidClass must hold a parsed descriptor before Create,
 * because the method names are copied from it there.
 */
#include "sdk/host/AndroidCall.h"

#include <algorithm>

#include "engine/platform/java/JavaBox.h"
#include "engine/platform/java/JavaText.h"
#include "engine/platform/java/JavaVm.h"
#include "sdk/bridge/SdkLog.h"
#include "sdk/bridge/TextForm.h"
#include "sdk/host/AndroidClass.h"

namespace sdk::host {
using bridge::AnyObject;
using bridge::ListenerLists;
using bridge::SdkLog;
using engine::java::JavaBox;
using engine::java::JavaText;
using engine::java::LocalRef;

// The argument list of one host call, read by position with checked conversions.
class AndroidCall::Args {
  public:
    // A null array counts as zero arguments, so each positional read fails its range check without
    // touching JNI. The array is borrowed and not released here, so an Args must not outlive the
    // host call it was built for.
    Args(JNIEnv* env, jobjectArray array)
        : env_(env), array_(array), count_(array ? env->GetArrayLength(array) : 0) {}

    JNIEnv* env() const { return env_; }

    // A string or null (read as ""); anything else fails.
    bool Text(int i, std::string& out) const {
        // The range check comes first because a missing argument is an error while a null one is
        // valid. With two arguments, Text(2, out) fails, but a null at position 1 succeeds with
        // "". On failure out keeps its former value.
        if (i >= count_) return false;
        LocalRef item = At(i);
        if (!item) {
            out.clear();
            return true;
        }
        auto text = JavaBox::StringValue(env_, item.get());
        if (!text) return false;
        out = std::move(*text);
        return true;
    }
    // A boxed int; null or any other type fails.
    bool Int(int i, int& out) const {
        if (i >= count_) return false;
        LocalRef item = At(i);
        auto value = JavaBox::IntValue(env_, item.get());
        if (!value) return false;
        out = *value;
        return true;
    }
    // A boxed boolean; null or any other type fails.
    bool Bool(int i, bool& out) const {
        if (i >= count_) return false;
        LocalRef item = At(i);
        auto value = JavaBox::BoolValue(env_, item.get());
        if (!value) return false;
        out = *value;
        return true;
    }
    // As given: strings and boxed values arrive as native values, other objects as Java handles.
    bool Any(int i, AnyObject& out) const {
        if (i >= count_) return false;
        LocalRef item = At(i);
        jobject object = item.get();
        // The first conversion that succeeds decides the native type, and a null element succeeds
        // with a null value. An object that none of them accepts is stored as a pointer to the
        // Opaque base, the exact type GetObject asks for when it turns an answer back into a
        // JavaHandle.
        if (!object)
            out = nullptr;
        else if (auto s = JavaBox::StringValue(env_, object))
            out = *s;
        else if (auto v = JavaBox::IntValue(env_, object))
            out = *v;
        else if (auto l = JavaBox::LongValue(env_, object))
            out = *l;
        else if (auto f = JavaBox::FloatValue(env_, object))
            out = *f;
        else if (auto d = JavaBox::DoubleValue(env_, object))
            out = *d;
        else if (auto b = JavaBox::BoolValue(env_, object))
            out = *b;
        else
            out = std::shared_ptr<const AnyObject::Opaque>(
                std::make_shared<const JavaHandle>(engine::java::JavaObject::FromLocal(env_, object)));
        return true;
    }
    // The arguments' text forms joined with ",", null ones empty; "[]" for an absent list.
    std::string Joined() const {
        if (!array_) return "[]";
        std::string text;
        for (jsize i = 0; i < count_; ++i) {
            if (i > 0) text += ",";
            LocalRef item = At(i);
            if (item) text += JavaText::Describe(env_, item.get());
            // JNI forbids most calls while an exception is pending, and the next round reads
            // another element. Dealing with it here lets one argument that cannot be described
            // leave the rest of the log text intact.
            engine::java::JavaVm::CatchException(env_, "describing a host argument");
        }
        return text;
    }

  private:
    // Callers check the index against count_ first, except Joined, whose loop already keeps within
    // it. An element that cannot be read comes back as an empty reference, which callers treat
    // like a Java null.
    LocalRef At(jsize i) const {
        LocalRef item(env_, env_->GetObjectArrayElement(array_, i));
        engine::java::JavaVm::CatchException(env_, "reading a host argument");
        return item;
    }

    JNIEnv* env_;
    jobjectArray array_;
    jsize count_;
};

// The object must be owned by a shared_ptr before the proxy is made, since the proxy is given that
// pointer as its receiver. When no proxy results, the function returns before touching _imp, so an
// endpoint created earlier stays the current one.
std::shared_ptr<AndroidCall> AndroidCall::Create(const std::string& javaInterface) {
    auto call = std::shared_ptr<AndroidCall>(new AndroidCall());
    // Filled before the proxy exists, because Invoke reads names_ without a lock and the host can
    // call as soon as it has the proxy. The order must match the handlers table in Invoke. A later
    // AndroidClass::Parse does not change this copy.
    call->names_ = {AndroidClass::_ILaneOnMethod,        AndroidClass::_ILaneDoMethod,
                    AndroidClass::_ILaneIsMethod,        AndroidClass::_ILaneJumpMethod,
                    AndroidClass::_ILaneSetMethod,       AndroidClass::_ILaneGetIntMethod,
                    AndroidClass::_ILaneGetStringMethod, AndroidClass::_ILaneGetLongMethod,
                    AndroidClass::_ILaneGetFloatMethod,  AndroidClass::_ILaneGetDoubleMethod,
                    AndroidClass::_ILaneGetObjectMethod};
    call->proxy_ = engine::java::JavaProxy::Create(javaInterface, call);
    if (!call->proxy_) return nullptr;
    call->handle_ = std::make_shared<const JavaHandle>(call->proxy_->object());
    std::lock_guard lock(impLock_);
    _imp = call;
    return call;
}

std::shared_ptr<AndroidCall> AndroidCall::Get() {
    std::lock_guard lock(impLock_);
    return _imp;
}

// The proxy is released before the lists are emptied. A walk already running on another thread
// holds its own copy, but StillListening then finds nothing, so its remaining listeners are
// skipped and a query falls back to its default. _imp is left as it was, so Get can still return
// this detached object.
void AndroidCall::Shutdown() {
    if (proxy_) proxy_->Release();
    std::lock_guard lock(listLock_);
    lists_ = ListenerLists();
}

ListenerLists AndroidCall::Listeners() const {
    std::lock_guard lock(listLock_);
    return lists_;
}

// Returns a copy so that listeners run without listLock_. The mutex is not recursive: a listener
// calling Add or Remove while the lock was held would deadlock, and changing the list during
// iteration would invalidate the iterators.
template <class List>
std::vector<typename List::value_type> AndroidCall::Walk(List ListenerLists::*list) const {
    std::lock_guard lock(listLock_);
    return lists_.*list;
}

// Asked just before each listener is called, because the copy from Walk may be out of date. If the
// copy holds A and B and A removes B, B is found missing here and not called. If A adds C instead,
// C is not in the copy and is first called on the next host call.
template <class Listener>
bool AndroidCall::StillListening(std::vector<Listener> ListenerLists::*list, const Listener& listener) const {
    std::lock_guard lock(listLock_);
    const auto& current = lists_.*list;
    return std::find(current.begin(), current.end(), listener) != current.end();
}

// The operation text brings the opening bracket, such as ".On(", and the text after the arguments
// closes it, so the parts read as one call.
void AndroidCall::LogInvalid(const char* operation, const Args& args) const {
    // The conversions here throw no exception of their own, so the inner-exception part stays empty.
    SdkLog::LogError(TypeName(), operation, args.Joined(), ") parameter is invalid :", "");
}

jobject AndroidCall::Invoke(JNIEnv* env, const std::string& methodName, jobjectArray args) {
    // Descriptor entries that are absent become empty names in names_. Without this check an empty
    // method name would match the first of them and run the wrong handler.
    if (methodName.empty()) return nullptr;
    using Handler = jobject (AndroidCall::*)(const Args&);
    // Entry i serves names_[i], so index 5 is GetInt in both tables. The array type fixes only the
    // length; the compiler does not notice two entries that are swapped, so any reordering must be
    // made in Create as well.
    static constexpr std::array<Handler, std::tuple_size_v<MethodNames>> handlers = {
        &AndroidCall::On,       &AndroidCall::Do,        &AndroidCall::Is,        &AndroidCall::Jump,
        &AndroidCall::Set,      &AndroidCall::GetInt,    &AndroidCall::GetString, &AndroidCall::GetLong,
        &AndroidCall::GetFloat, &AndroidCall::GetDouble, &AndroidCall::GetObject};
    for (size_t i = 0; i < names_.size(); ++i) {
        // Letter case is ignored, and if the descriptor gives two methods the same name, the one
        // earlier in protocol order takes the call.
        if (!bridge::TextForm::EqualsIgnoreCase(methodName, names_[i])) continue;
        // Taken out before the call: GCC 12 with -fsanitize=undefined, given `(this->*handlers[i])(...)`,
        // reloads the index for the bound check from a register that only its virtual-function branch sets,
        // and reads far outside the table on the other branch.
        const Handler handler = handlers[i];
        return (this->*handler)(Args(env, args));
    }
    // A name that matches nothing raises a Java exception. ThrowNew only marks it pending and
    // native code runs on, so the nullptr returned next is no answer in itself.
    LocalRef type(env, env->FindClass("java/lang/UnsupportedOperationException"));
    env->ThrowNew(static_cast<jclass>(type.get()), (TypeName() + " has no method " + methodName).c_str());
    return nullptr;
}

// ---- notifications ----

jobject AndroidCall::On(const Args& args) {
    std::string key, strValue;
    int intValue = 0;
    // Reading stops at the first argument that does not convert, and then no listener is called.
    // The arguments ("coin", 5, null) pass and reach the listeners as "coin", 5 and "", whereas a
    // null in place of the 5 is logged as invalid.
    if (!args.Text(0, key) || !args.Int(1, intValue) || !args.Text(2, strValue)) {
        LogInvalid(".On(", args);
        return nullptr;
    }
    // A null key was read as "", so it ends here too, without a log line. The check follows the
    // conversions, so bad arguments are still reported when the key is empty.
    if (key.empty()) return nullptr;
    SdkLog::Log("Called", "[on]:", key, "--", args.Joined());
    for (const auto& listener : Walk(&ListenerLists::_onActions))
        if (StillListening(&ListenerLists::_onActions, listener)) listener(key, intValue, strValue);
    return nullptr;
}

jobject AndroidCall::Do(const Args& args) {
    std::string key, strValue;
    int intValue = 0;
    bool boolValue = false;
    // The boolean sits between the integer and the text, which moves the text to position 3, one
    // further than in On.
    if (!args.Text(0, key) || !args.Int(1, intValue) || !args.Bool(2, boolValue) || !args.Text(3, strValue)) {
        LogInvalid(".Do(", args);
        return nullptr;
    }
    if (key.empty()) return nullptr;
    SdkLog::Log("Called", "[Do]:", key, "--", args.Joined());
    for (const auto& listener : Walk(&ListenerLists::_doActions))
        if (StillListening(&ListenerLists::_doActions, listener))
            listener(key, intValue, boolValue, strValue);
    return nullptr;
}

jobject AndroidCall::Set(const Args& args) {
    std::string key, strValue;
    int intValue = 0;
    bool boolValue = false;
    AnyObject anyObject;
    // The fifth argument may be null and then reaches the listeners as a null AnyObject, but it
    // must be present: a list of four fails the range check in Any.
    if (!args.Text(0, key) || !args.Int(1, intValue) || !args.Bool(2, boolValue) || !args.Text(3, strValue) ||
        !args.Any(4, anyObject)) {
        LogInvalid(".Set(", args);
        return nullptr;
    }
    if (key.empty()) return nullptr;
    SdkLog::Log("Called", "[set]:", key, "--", args.Joined());
    for (const auto& listener : Walk(&ListenerLists::_setActions))
        if (StillListening(&ListenerLists::_setActions, listener))
            listener(key, intValue, boolValue, strValue, anyObject);
    return nullptr;
}

// ---- queries ----

namespace {

// The first answer of the listeners, in registration order.
template <class Answer, class Listeners, class Still, class... Params>
Answer FirstAnswer(const Listeners& listeners, Still still, const Params&... params) {
    // The test on answer asks whether there is one, not whether it is true or non-zero. If the
    // listeners would give none, false and true in that order, the result is false and the third
    // is not asked. When nobody answers, an empty Answer is returned and the caller puts in its
    // default.
    for (const auto& listener : listeners) {
        if (!still(listener)) continue;
        Answer answer = listener(params...);
        if (answer) return answer;
    }
    return Answer();
}

}  // namespace

jobject AndroidCall::Is(const Args& args) {
    JNIEnv* env = args.env();
    std::string key, strValue;
    int intValue = 0;
    if (!args.Text(0, key) || !args.Int(1, intValue) || !args.Text(2, strValue)) {
        LogInvalid(".Is(", args);
        // Failures return a boxed false, not null, because Java code that unboxes a null to a
        // primitive throws NullPointerException. The numeric queries return a boxed zero for the
        // same reason.
        return JavaBox::Boolean(env, false).release();
    }
    if (key.empty()) return JavaBox::Boolean(env, false).release();
    // FirstAnswer is a free function and cannot reach the private StillListening, so the check is
    // passed in as a lambda. It must name the same list that Walk copies.
    auto still = [this](const auto& l) { return StillListening(&ListenerLists::_isActions, l); };
    bool result =
        FirstAnswer<std::optional<bool>>(Walk(&ListenerLists::_isActions), still, key, intValue, strValue)
            .value_or(false);
    // Written after the listeners have run, since it includes the result. Host calls that a
    // listener sets off on this thread are therefore logged before this one.
    SdkLog::Log("Called", "[Is]:", key, "--", args.Joined(), "=>", result);
    return JavaBox::Boolean(env, result).release();
}

jobject AndroidCall::Jump(const Args& args) {
    JNIEnv* env = args.env();
    std::string key, strValue;
    int intValue = 0;
    // The text comes before the integer here, unlike in the other queries, and the listeners
    // receive them in that same order.
    if (!args.Text(0, key) || !args.Text(1, strValue) || !args.Int(2, intValue)) {
        LogInvalid(".Jump(", args);
        return JavaBox::Boolean(env, false).release();
    }
    if (key.empty()) return JavaBox::Boolean(env, false).release();
    auto still = [this](const auto& l) { return StillListening(&ListenerLists::_jumpActions, l); };
    bool result =
        FirstAnswer<std::optional<bool>>(Walk(&ListenerLists::_jumpActions), still, key, strValue, intValue)
            .value_or(false);
    SdkLog::Log("Called", "[jump]:", key, "--", args.Joined(), "=>", result);
    return JavaBox::Boolean(env, result).release();
}

jobject AndroidCall::GetInt(const Args& args) {
    JNIEnv* env = args.env();
    std::string key, strValue;
    int intValue = 0;
    if (!args.Text(0, key) || !args.Int(1, intValue) || !args.Text(2, strValue)) {
        LogInvalid(".GetInt(", args);
        return JavaBox::Integer(env, 0).release();
    }
    if (key.empty()) return JavaBox::Integer(env, 0).release();
    auto still = [this](const auto& l) { return StillListening(&ListenerLists::_getIntActions, l); };
    int32_t result = FirstAnswer<std::optional<int32_t>>(Walk(&ListenerLists::_getIntActions), still, key,
                                                         intValue, strValue)
                         .value_or(0);
    SdkLog::Log("Called", "[getInt]:", key, "--", args.Joined(), "=>", result);
    return JavaBox::Integer(env, result).release();
}

jobject AndroidCall::GetString(const Args& args) {
    JNIEnv* env = args.env();
    std::string key, strValue;
    int intValue = 0;
    if (!args.Text(0, key) || !args.Int(1, intValue) || !args.Text(2, strValue)) {
        LogInvalid(".GetString(", args);
        // Bad arguments, an empty key and no answer all give the host an empty string, so it
        // cannot tell them apart from a listener that answered "".
        return JavaBox::String(env, "").release();
    }
    if (key.empty()) return JavaBox::String(env, "").release();
    auto still = [this](const auto& l) { return StillListening(&ListenerLists::_getStringActions, l); };
    std::string result = FirstAnswer<std::optional<std::string>>(Walk(&ListenerLists::_getStringActions),
                                                                 still, key, intValue, strValue)
                             .value_or("");
    SdkLog::Log("Called", "[getString]:", key, "--", args.Joined(), "=>", result);
    // release() hands the raw reference over to the caller; otherwise the temporary wrapper would
    // still own it at the end of this statement.
    return JavaBox::String(env, result).release();
}

jobject AndroidCall::GetLong(const Args& args) {
    JNIEnv* env = args.env();
    std::string key, strValue;
    int intValue = 0;
    if (!args.Text(0, key) || !args.Int(1, intValue) || !args.Text(2, strValue)) {
        LogInvalid(".GetLong(", args);
        return JavaBox::Long(env, 0).release();
    }
    if (key.empty()) return JavaBox::Long(env, 0).release();
    auto still = [this](const auto& l) { return StillListening(&ListenerLists::_getLongActions, l); };
    int64_t result = FirstAnswer<std::optional<int64_t>>(Walk(&ListenerLists::_getLongActions), still, key,
                                                         intValue, strValue)
                         .value_or(0);
    SdkLog::Log("Called", "[getLong]:", key, "--", args.Joined(), "=>", result);
    return JavaBox::Long(env, result).release();
}

jobject AndroidCall::GetFloat(const Args& args) {
    JNIEnv* env = args.env();
    std::string key, strValue;
    int intValue = 0;
    if (!args.Text(0, key) || !args.Int(1, intValue) || !args.Text(2, strValue)) {
        LogInvalid(".GetFloat(", args);
        return JavaBox::Float(env, 0.0f).release();
    }
    if (key.empty()) return JavaBox::Float(env, 0.0f).release();
    auto still = [this](const auto& l) { return StillListening(&ListenerLists::_getFloatActions, l); };
    float result = FirstAnswer<std::optional<float>>(Walk(&ListenerLists::_getFloatActions), still, key,
                                                     intValue, strValue)
                       .value_or(0.0f);
    SdkLog::Log("Called", "[getFloat]:", key, "--", args.Joined(), "=>", result);
    return JavaBox::Float(env, result).release();
}

jobject AndroidCall::GetDouble(const Args& args) {
    JNIEnv* env = args.env();
    std::string key, strValue;
    int intValue = 0;
    if (!args.Text(0, key) || !args.Int(1, intValue) || !args.Text(2, strValue)) {
        LogInvalid(".GetDouble(", args);
        return JavaBox::Double(env, 0.0).release();
    }
    if (key.empty()) return JavaBox::Double(env, 0.0).release();
    auto still = [this](const auto& l) { return StillListening(&ListenerLists::_getDoubleActions, l); };
    double result = FirstAnswer<std::optional<double>>(Walk(&ListenerLists::_getDoubleActions), still, key,
                                                       intValue, strValue)
                        .value_or(0.0);
    SdkLog::Log("Called", "[getDouble]:", key, "--", args.Joined(), "=>", result);
    return JavaBox::Double(env, result).release();
}

jobject AndroidCall::GetObject(const Args& args) {
    JNIEnv* env = args.env();
    std::string key, strValue;
    int intValue = 0;
    if (!args.Text(0, key) || !args.Int(1, intValue) || !args.Text(2, strValue)) {
        LogInvalid(".GetObject(", args);
        return nullptr;
    }
    if (key.empty()) return nullptr;
    AnyObject result;
    // FirstAnswer does not fit because an AnyObject shows a missing answer through IsNull. A null
    // answer passes the question on to the next listener, and if all of them give null the host
    // receives null.
    for (const auto& listener : Walk(&ListenerLists::_getObjectActions)) {
        if (!StillListening(&ListenerLists::_getObjectActions, listener)) continue;
        result = listener(key, intValue, strValue);
        if (!result.IsNull()) break;
    }
    SdkLog::Log("Called", "[getObject]:", key, "--", args.Joined(), "=>",
                result.IsNull() ? std::string("null") : result.ToString());
    if (result.IsNull()) return nullptr;
    // Two steps lead back to Java: the answer must hold an Opaque pointer, and that must point to
    // a JavaHandle. A listener answering the number 5 fails the first step, and an Opaque of
    // another kind fails the second; both end in the ClassCastException below.
    auto opaque = result.As<std::shared_ptr<const AnyObject::Opaque>>();
    auto java = opaque ? std::dynamic_pointer_cast<const JavaHandle>(*opaque) : nullptr;
    if (!java) {
        // Only a Java object can go back to the host: the host's call fails as a cast would.
        SdkLog::LogError(bridge::ForceLog{}, TypeName(), ".GetObject(", key,
                         "): the answer is not a Java object and cannot be returned");
        LocalRef type(env, env->FindClass("java/lang/ClassCastException"));
        env->ThrowNew(static_cast<jclass>(type.get()), "the game's answer is not a Java object");
        return nullptr;
    }
    // The handle belongs to result and may be dropped when this function returns. A new local
    // reference keeps the object reachable until the Java caller has taken it.
    return env->NewLocalRef(java->object().get());
}

}  // namespace sdk::host
