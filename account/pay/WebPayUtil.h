#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace UserLogin {

// Address helpers of the web payment.
class WebPayUtil {
  public:
    // The value of the first query pair named `paraName`, "" when there is none.
    static std::string GetParameterUrl(const std::string& url, const std::string& paraName);
    // The host of an absolute address; nothing for empty text or text that is not such an address.
    static std::optional<std::string> GetUrlHost(const std::string& url);
    // The "host" parameter, unescaped and with every "https://" removed; nothing for empty input.
    static std::optional<std::string> GetParameterTssUrl(const std::string& url);
    // v rounded to at most two decimals, trailing zeros dropped ("2", "1.5", "0.33").
    static std::string NumberToString(double v);

    // Percent-encoding of everything but the unreserved characters A-Z a-z 0-9 - _ . ~
    static std::string EscapeDataString(std::string_view text);
    // Decodes %XX sequences; a malformed sequence is kept as it is.
    static std::string UnescapeDataString(std::string_view text);
};

}  // namespace UserLogin
