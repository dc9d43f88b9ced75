/*
 * Fills static fields with the Java class and method names that the current activity supplies as
 * JSON through its toString(). build fetches the text and passes it to Parse, which clears old
 * state, checks the structure and then copies the names; jObject is set last and so marks success.
 * The fields have no lock, so parsing must be finished before other threads read them.
 */
#include "sdk/host/AndroidClass.h"

#include <stdexcept>

#include "sdk/bridge/SdkLog.h"

#if VOLKARAN_HAS_JNI
#include "engine/platform/java/JavaCall.h"
#include "engine/platform/java/JavaObject.h"
#include "engine/platform/java/JavaText.h"
#include "engine/platform/java/JavaVm.h"
#endif

namespace sdk::host {
namespace {

// A key that is missing or not a string gives "", so an incomplete section is accepted and the gap
// shows up only when the name is used.
std::string Text(const nlohmann::json& section, const char* key) {
    auto it = section.find(key);
    return it != section.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The result refers into the descriptor passed in and is valid only as long as that object lives
// unchanged.
const nlohmann::json& Section(const nlohmann::json& descriptor, const char* name) {
    auto it = descriptor.find(name);
    if (it == descriptor.end() || !it->is_object())
        throw std::runtime_error(std::string("the bridge descriptor has no \"") + name + "\" object");
    return *it;
}

// The eleven method names of one descriptor section, in protocol order.
void ReadMethods(const nlohmann::json& section, std::string* const (&fields)[11]) {
    // Position i here fills fields[i], so both lists in Parse must keep this order: "jump" at
    // index 3 goes to the fourth pointer.
    static const char* const keys[11] = {"on",       "do",        "is",        "jump",
                                         "set",      "getInt",    "getString", "getLong",
                                         "getFloat", "getDouble", "getObject"};
    for (int i = 0; i < 11; ++i) *fields[i] = Text(section, keys[i]);
}

// Method names are not reset here; a Parse that finds both sections overwrites every one of them.
void Clear() {
    AndroidClass::jObject.reset();
    for (std::string* field :
         {&AndroidClass::_BridgeClass, &AndroidClass::_BridgeInstance, &AndroidClass::_ILaneClass})
        field->clear();
}

}  // namespace

void AndroidClass::Parse(const std::string& text) {
    Clear();
    // Stored before any check so that Log can still show the raw text after a failed parse.
    _jsonString = text;
    // With exceptions turned off, malformed text gives a discarded value, which lets this function
    // report it as the same std::runtime_error as its other failures.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        throw std::runtime_error("the bridge descriptor is not a JSON object");
    const nlohmann::json& bridge = Section(parsed, "bridge");
    const nlohmann::json& lane = Section(parsed, "ILane");
    _BridgeClass = Text(bridge, "clazz");
    _BridgeInstance = Text(bridge, "instance");
    ReadMethods(bridge,
                {&_BridgeOnMethod, &_BridgeDoMethod, &_BridgeIsMethod, &_BridgeJumpMethod, &_BridgeSetMethod,
                 &_BridgeGetIntMethod, &_BridgeGetStringMethod, &_BridgeGetLongMethod, &_BridgeGetFloatMethod,
                 &_BridgeGetDoubleMethod, &_BridgeGetObjectMethod});
    _ILaneClass = Text(lane, "clazz");
    ReadMethods(lane, {&_ILaneOnMethod, &_ILaneDoMethod, &_ILaneIsMethod, &_ILaneJumpMethod, &_ILaneSetMethod,
                       &_ILaneGetIntMethod, &_ILaneGetStringMethod, &_ILaneGetLongMethod,
                       &_ILaneGetFloatMethod, &_ILaneGetDoubleMethod, &_ILaneGetObjectMethod});
    // Moved only now because bridge and lane refer into parsed, and because a throw above must
    // leave jObject empty.
    jObject = std::move(parsed);
}

void AndroidClass::build() {
#if VOLKARAN_HAS_JNI
    using namespace engine::java;
    JNIEnv* env = JavaVm::Env();
    if (!env) throw std::runtime_error("no Java VM is running");
    JavaClass player = JavaClass::Find(env, JavaVm::PlayerClass);
    JavaObject activity =
        player.GetStaticObjectField(env, JavaVm::CurrentActivityField, "Ljava/lang/Object;");
    // No activity and a null answer both keep this text. It is valid JSON but not an object, so
    // Parse rejects it and _jsonString records "null".
    std::string text = "null";
    if (activity) {
        jmethodID toString = activity.Method(env, "toString", "()Ljava/lang/String;");
        auto answer =
            JavaCall::Object(env, activity.get(), toString, nullptr, "reading the bridge descriptor");
        // An empty outer value means the call itself failed, while an empty inner one means that
        // toString() returned null.
        if (!answer) throw std::runtime_error("the current activity failed to give the bridge descriptor");
        if (*answer) text = JavaText::ToUtf8(env, static_cast<jstring>(answer->get()));
    }
    Parse(text);
#else
    throw std::runtime_error("this build has no Java interop");
#endif
}

void AndroidClass::Log() {
    if (jObject)
        bridge::SdkLog::Log("clazz: ", jObject->dump());
    else
        bridge::SdkLog::LogWarning(bridge::ForceLog{}, "clazz: ", _jsonString);
}

}  // namespace sdk::host
