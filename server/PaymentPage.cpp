/*
 * Renders the payment as HTML in two steps. Show resolves the pay id to an account and the
 * requested coins to a pack, opens a checkout and puts its id into the form; Confirm takes that id
 * back and has the reward store turn the checkout into an order. The form carries nothing else, so
 * user, coins and price come from the stored checkout. All answers are built by Page, which
 * inserts content as it stands, so texts from the query and the stores must pass through Escape
 * first.
 */
#include "server/PaymentPage.h"

#include <charconv>

#include "engine/core/Log.h"

namespace server {
namespace {

// An absent parameter reads as "", so callers treat missing and empty alike.
std::string Param(const PaymentPage::Query& query, const std::string& name) {
    auto it = query.find(name);
    return it == query.end() ? std::string() : it->second;
}

// The coin count of "item_info": "+150". A '+' that arrived unescaped was read as a space.
std::optional<std::int64_t> CoinsOf(std::string info) {
    while (!info.empty() && (info.front() == '+' || info.front() == ' ')) info.erase(0, 1);
    std::int64_t coins = 0;
    auto [end, error] = std::from_chars(info.data(), info.data() + info.size(), coins);
    // The rest must be one whole positive number: "+150" gives 150, while "+", "+0", "150x" and a
    // value too large for 64 bits give nothing.
    if (info.empty() || error != std::errc{} || end != info.data() + info.size() || coins <= 0)
        return std::nullopt;
    return coins;
}

// An account without an e-mail address is shown by its number, such as "visitor #12".
std::string AccountName(const AccountStore::User& user) {
    return user.email.empty() ? "visitor #" + std::to_string(user.id) : user.email;
}

}  // namespace

std::string PaymentPage::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Each input character is looked at once, so the "&" of an inserted entity is not escaped
    // again: "<b>" becomes "&lt;b&gt;". Both quote characters are covered because results are also
    // placed in attribute values. Bytes of UTF-8 characters match no case and pass unchanged.
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The title is plain text and is escaped here in both places. The content is inserted as HTML, so
// callers must escape the variable parts themselves.
PaymentPage::Html PaymentPage::Page(int status, std::string_view title, const std::string& content) {
    std::string body =
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
        "<title>" +
        Escape(title) +
        "</title><style>"
        "body{font-family:sans-serif;background:#f2f4f7;margin:0;padding:2em;color:#4c4f53}"
        ".card{max-width:26em;margin:auto;background:#fff;border-radius:12px;padding:1.5em;"
        "box-shadow:0 2px 8px rgba(0,0,0,.12);text-align:center}"
        ".coins{font-size:2.4em;font-weight:bold;color:#e39b00}.price{font-size:1.6em;margin:.4em 0 1em}"
        "button{font-size:1.3em;padding:.6em "
        "3em;border:0;border-radius:8px;background:#0099ff;color:#fff;cursor:pointer}"
        ".note{font-size:.85em;color:#888;margin-top:1.5em}</style></head><body><div class=\"card\">"
        "<h1>" +
        Escape(title) + "</h1>" + content + "</div></body></html>\n";
    return Html{status, std::move(body)};
}

PaymentPage::Html PaymentPage::Show(const Query& query) {
    const std::string payId = Param(query, "userId");
    auto user = accounts_.FindByPayId(payId);
    if (!user) {
        return Page(
            403, "Sign in first",
            "<p>This payment is not linked to an account. Sign in to your account in the game, then open "
            "the coin shop again.</p>");
    }
    const std::string currency = Param(query, "currency");
    auto coins = CoinsOf(Param(query, "item_info"));
    // Without a readable coin count there is no lookup, and the request ends on the same page as
    // an unknown pack.
    auto pack = coins ? packs_.Find(*coins, Param(query, "amount"), currency) : std::nullopt;
    if (!pack) {
        return Page(
            400, "Pack not available",
            "<p>This coin pack is not on sale at this price. Open the coin shop in the game again.</p>");
    }
    // The price is taken from the pack that was found; the amount in the query serves just for the
    // lookup.
    const double price = CoinPacks::PriceIn(*pack, currency);
    // An empty currency is stored with the checkout as USD, while the price lookup and the display
    // receive the text as it came.
    auto checkout = rewards_.OpenCheckout(user->id, pack->coins, price, currency.empty() ? "USD" : currency);
    if (!checkout)
        return Page(500, "Payment unavailable",
                    "<p>The payment could not be prepared. Please try again.</p>");
    std::string contact = Param(query, "contactUsEmail");
    std::string content = "<div class=\"coins\">+" + std::to_string(pack->coins) +
                          " coins</div>"
                          "<div class=\"price\">" +
                          Escape(CoinPacks::FormatPrice(price, currency)) +
                          "</div>"
                          "<p>Account: " +
                          Escape(AccountName(*user)) +
                          "</p>"
                          "<form method=\"post\" action=\"" +
                          std::string(kConfirmPath) +
                          "\">"
                          "<input type=\"hidden\" name=\"checkout\" value=\"" +
                          Escape(checkout->id) +
                          "\">"
                          "<button type=\"submit\">Pay</button></form>"
                          "<p class=\"note\">Test deployment: no money is charged.";
    // The note paragraph is still open at this point, so the contact sentence joins it; the
    // closing tag follows in either case.
    if (!contact.empty()) content += " Questions: " + Escape(contact) + ".";
    content += "</p>";
    return Page(200, "Coin pack", content);
}

PaymentPage::Html PaymentPage::Confirm(const std::string& checkoutId) {
    auto result = rewards_.Confirm(checkoutId);
    if (!result.status.ok()) {
        // A storage failure answers 500; other refusals, such as an unknown or expired checkout,
        // answer 404.
        int status = result.status.code == ResultCodes::kServerError ? 500 : 404;
        return Page(status, "Payment not made",
                    "<p>" + Escape(result.status.message) + " Open the coin shop in the game again.</p>");
    }
    // Submitting the form again returns the order already made, so logging just the first
    // confirmation gives one line per order.
    if (!result.alreadyPaid) {
        engine::Log::Info("pay: order " + result.checkout.orderId + " paid, " +
                          std::to_string(result.checkout.coins) + " coins for user " +
                          std::to_string(result.checkout.userId));
    }
    std::string content = "<div class=\"coins\">+" + std::to_string(result.checkout.coins) +
                          " coins</div>"
                          "<p>" +
                          std::string(result.alreadyPaid ? "This payment was already made. " : "") +
                          "Your coins arrive in the game within a few seconds.</p>"
                          "<p class=\"note\">Order " +
                          Escape(result.checkout.orderId) + "</p>";
    return Page(200, "Payment complete", content);
}

}  // namespace server
