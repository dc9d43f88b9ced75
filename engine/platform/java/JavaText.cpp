/*
 * Converts text between UTF-8 and the UTF-16 units of Java strings, and asks Java objects for
 * their text form. Both conversions go through a temporary vector of units. They clear a Java
 * exception themselves, while Describe leaves one pending for its caller.
 */
#include "engine/platform/java/JavaText.h"

#include <vector>

#include "engine/core/Utf8.h"
#include "engine/platform/java/JavaVm.h"

namespace engine::java {
namespace {

constexpr char32_t kReplacement = Utf8::kReplacement;

}  // namespace

LocalRef JavaText::NewString(JNIEnv* env, std::string_view text) {
    std::vector<jchar> units;
    // Enough in one go: a character never takes more UTF-16 units than UTF-8 bytes (four bytes
    // become two units).
    units.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        // Decode moves i past what it read, so the loop has no step of its own.
        char32_t code = Utf8::Decode(text, i);
        if (code >= 0x10000) {
            code -= 0x10000;
            // U+1F600 leaves 0xF600 after the subtraction: the top ten bits (0x3D) give 0xD83D,
            // the low ten (0x200) give 0xDE00.
            units.push_back(static_cast<jchar>(0xD800 + (code >> 10)));
            units.push_back(static_cast<jchar>(0xDC00 + (code & 0x3FF)));
        } else {
            units.push_back(static_cast<jchar>(code));
        }
    }
    LocalRef string(env, env->NewString(units.data(), static_cast<jsize>(units.size())));
    JavaVm::CatchException(env, "making a string");
    return string;
}

std::string JavaText::ToUtf8(JNIEnv* env, jstring text) {
    if (!text) return {};
    const jsize length = env->GetStringLength(text);
    std::vector<jchar> units(static_cast<size_t>(length));
    env->GetStringRegion(text, 0, length, units.data());
    if (JavaVm::CatchException(env, "reading a string")) return {};
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t code = units[i];
        // A high surrogate counts only with a low one right after it; the `++i` below then
        // consumes that second unit.
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (units[++i] - 0xDC00);
        } else if (code >= 0xD800 && code < 0xE000) {
            // A surrogate without its partner is no character and has no valid UTF-8 form.
            code = kReplacement;
        }
        Utf8::Append(out, code);
    }
    return out;
}

std::string JavaText::Describe(JNIEnv* env, jobject object) {
    if (!object) return "null";
    // Looked up per call: descriptions are written for logs and errors, never on a hot path.
    LocalRef type(env, env->GetObjectClass(object));
    jmethodID toString =
        env->GetMethodID(static_cast<jclass>(type.get()), "toString", "()Ljava/lang/String;");
    if (!toString) return {};  // the caller sees the pending exception
    LocalRef text(env, env->CallObjectMethod(object, toString));
    // The result of a call that threw must not be used, so this check comes before the text is
    // read.
    if (env->ExceptionCheck()) return {};
    return text ? ToUtf8(env, static_cast<jstring>(text.get())) : "null";
}

}  // namespace engine::java
