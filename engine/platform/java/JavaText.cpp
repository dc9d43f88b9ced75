/*
 * Converts text between the engine's UTF-8 and Java's UTF-16 by way of single code points, and
 * fetches an object's toString text. Both directions put U+FFFD in place of input they cannot
 * convert, so one bad character does not cost the rest of the string. NewString and ToUtf8 log and
 * clear their own exceptions, whereas Describe leaves one from toString to its caller.
 */
#include "engine/platform/java/JavaText.h"

#include <vector>

#include "engine/platform/java/JavaVm.h"

namespace engine::java {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at text[i], advancing i; malformed input decodes as U+FFFD.
char32_t DecodeUtf8(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || lead >= 0xF8) return kReplacement;
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for 1, 2 or 3 further bytes. For
    // C3 A9 the lead gives 3, and (3 << 6) | 0x29 is U+00E9.
    char32_t code = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so it is decoded afresh next time: C3 41 gives
        // U+FFFD and then 'A'.
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return kReplacement;
        code = (code << 6) | (byte(i++) & 0x3F);
    }
    return code > 0x10FFFF ? kReplacement : code;
}

// U+20AC, for example, takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

}  // namespace

LocalRef JavaText::NewString(JNIEnv* env, std::string_view text) {
    std::vector<jchar> units;
    // Enough for any input: a sequence never gives more units than it has bytes, four bytes giving
    // two.
    units.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t code = DecodeUtf8(text, i);
        if (code >= 0x10000) {
            // Splits into a surrogate pair: U+1F600 leaves 0xF600, whose upper bits give D83D and
            // lower ten bits DE00.
            code -= 0x10000;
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
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000) {
            // Undoes that split; ++i also consumes the second half, so the loop does not see it
            // again.
            code = 0x10000 + ((code - 0xD800) << 10) + (units[++i] - 0xDC00);
        } else if (code >= 0xD800 && code < 0xE000) {
            // Half a pair on its own has no valid UTF-8 form.
            code = kReplacement;
        }
        AppendUtf8(out, code);
    }
    return out;
}

// Must be entered with no exception pending. It does not pass a toString failure to
// CatchException, because that function calls Describe itself.
std::string JavaText::Describe(JNIEnv* env, jobject object) {
    if (!object) return "null";
    // Looked up per call: descriptions are written for logs and errors, never on a hot path.
    LocalRef type(env, env->GetObjectClass(object));
    jmethodID toString =
        env->GetMethodID(static_cast<jclass>(type.get()), "toString", "()Ljava/lang/String;");
    if (!toString) return {};  // the caller sees the pending exception
    LocalRef text(env, env->CallObjectMethod(object, toString));
    if (env->ExceptionCheck()) return {};
    return text ? ToUtf8(env, static_cast<jstring>(text.get())) : "null";
}

}  // namespace engine::java
