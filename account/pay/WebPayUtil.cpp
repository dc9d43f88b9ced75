/*
 * Text helpers for payment addresses: reading a parameter or the host out of a URL,
 * percent-escaping and its reverse, and short number texts. They keep no state apart from compiled
 * expressions. GetParameterUrl returns the value still escaped, and GetParameterTssUrl unescapes
 * it.
 */
#include "account/pay/WebPayUtil.h"

#include <cstdio>
#include <regex>

#include "engine/core/Log.h"

namespace UserLogin {
namespace {

// Answers -1 for a character that is no hex digit, which lets UnescapeDataString keep malformed
// escapes.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void RemoveAll(std::string& text, std::string_view what) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
}

}  // namespace

// The first parameter with the name wins; a missing one and one with an empty value both answer
// "".
std::string WebPayUtil::GetParameterUrl(const std::string& url, const std::string& paraName) {
    static const std::regex pair(R"((^|&)?(\w+)=([^&]+)(&|$)?)");
    for (auto it = std::sregex_iterator(url.begin(), url.end(), pair); it != std::sregex_iterator(); ++it) {
        if ((*it)[2].str() == paraName) return (*it)[3].str();
    }
    return "";
}

std::optional<std::string> WebPayUtil::GetUrlHost(const std::string& url) {
    if (url.empty()) return std::nullopt;
    static const std::regex absolute(R"(^[A-Za-z][A-Za-z0-9+.\-]*://([^/?#]*))");
    std::smatch match;
    if (!std::regex_search(url, match, absolute)) return std::nullopt;
    std::string authority = match[1].str();
    // Any user part up to the last "@" is dropped before the port is cut, as it may contain a
    // colon itself: "user:pw@host:443" becomes "host".
    if (auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    std::string host;
    // A bracketed IPv6 host contains colons, so it is cut at "]" and keeps its brackets.
    if (!authority.empty() && authority.front() == '[') {
        auto close = authority.find(']');
        if (close == std::string::npos) return std::nullopt;
        host = authority.substr(0, close + 1);
    } else {
        host = authority.substr(0, authority.find(':'));
    }
    if (host.empty()) return std::nullopt;
    return host;
}

std::optional<std::string> WebPayUtil::GetParameterTssUrl(const std::string& url) {
    if (url.empty()) return std::nullopt;
    try {
        std::string host = UnescapeDataString(GetParameterUrl(url, "host"));
        RemoveAll(host, "https://");
        return host;
    } catch (const std::exception& error) {
        // The expression engine reports pathological input (too deep a match) by throwing.
        engine::Log::Error(std::string("解析url参数错误 ") + error.what());
        return std::nullopt;
    }
}

std::string WebPayUtil::NumberToString(double v) {
    char text[64];
    // The addend lifts values stored just below a half: 1.005 gives "1.01" and not "1.00".
    std::snprintf(text, sizeof text, "%.2f", v + 0.00000001);
    std::string out = text;
    // Zeros are stripped only behind a decimal point: "1.50" becomes "1.5" and "100.00" becomes
    // "100".
    if (out.find('.') != std::string::npos) {
        while (!out.empty() && out.back() == '0') out.pop_back();
        if (!out.empty() && out.back() == '.') out.pop_back();
    }
    if (out == "-0") out = "0";
    return out;
}

std::string WebPayUtil::EscapeDataString(std::string_view text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        // Unsigned, because a negative char would give a negative index into kHex for the bytes of
        // non-ASCII text.
        auto byte = static_cast<unsigned char>(c);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

std::string WebPayUtil::UnescapeDataString(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A "%" without two hex digits behind it is copied as it stands, so "100%" is unchanged,
        // while "%2B" gives 2 * 16 + 11 = 43, a plus sign.
        if (text[i] == '%' && i + 2 < text.size()) {
            int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace UserLogin
