/*
 * Turns a posted body into a payload object or a refusal, and builds the answers that go back.
 * Decode parses the body and takes the sealed route as soon as one sealing header is non-empty,
 * otherwise the plain one. Both routes end in CheckProduct, which alone fills the payload and sets
 * the success code; a refusal leaves the payload empty and carries a code and a message. The codec
 * holds just a reference to the deployment keys, so those must outlive it, and no state passes
 * from one request to the next.
 */
#include "server/EnvelopeCodec.h"

#include "engine/core/AsciiText.h"
#include "engine/platform/Crypto.h"
#include "server/ResultCodes.h"

namespace server {
namespace {

using engine::Crypto;
using nlohmann::json;

EnvelopeCodec::Decoded Refuse(int code, std::string message) {
    EnvelopeCodec::Decoded out;
    out.code = code;
    out.message = std::move(message);
    return out;
}

}  // namespace

std::string EnvelopeCodec::AsciiFolded(std::string_view text) {
    return engine::AsciiText::Folded(text);
}

std::string EnvelopeCodec::Signature(std::string_view signKey, std::string_view cipher,
                                     std::string_view stamp) {
    std::string text;
    text.reserve(signKey.size() * 3 + cipher.size() + stamp.size());
    // With key "K", cipher "C" and stamp "1" the text is "KCK1K", the 3 + 1 + 1 bytes reserved
    // above. Folding runs on the joined text before hashing, so a non-ASCII character counts as
    // one "?" wherever it stands.
    text.append(signKey).append(cipher).append(signKey).append(stamp).append(signKey);
    return Crypto::HexUpper(Crypto::Md5(AsciiFolded(text)));
}

json EnvelopeCodec::Answer(int code, std::string_view message, json data, std::int64_t timestampMs,
                           std::string_view description) {
    return json{{"code", code},
                {"message", message},
                {"description", description},
                {"timestamp", timestampMs},
                {"data", std::move(data)}};
}

std::optional<std::string> EnvelopeCodec::EncryptData(const json& data) const {
    // The IV here comes from the deployment keys, unlike that of a sealed request, which arrives
    // in a header.
    auto cipher = Crypto::AesCbcEncrypt(keys_.aesKey, keys_.aesIv, data.dump());
    if (!cipher) return std::nullopt;
    return Crypto::Base64Encode(*cipher);
}

EnvelopeCodec::Decoded EnvelopeCodec::Decode(std::string_view body, const SealHeaders& headers) const {
    // The last argument turns a syntax error into a discarded value instead of an exception. A
    // discarded value is no object, so the one test below covers broken JSON as well as valid JSON
    // such as [1].
    json envelope = json::parse(body, nullptr, false);
    if (!envelope.is_object())
        return Refuse(ResultCodes::kMalformedRequest, "The request body is not a JSON object.");
    // One header is enough to choose the sealed route, so a partial set is refused there and does
    // not pass as a plain request.
    if (headers.Any()) return DecodeSealed(envelope, headers);
    return DecodePlain(envelope);
}

EnvelopeCodec::Decoded EnvelopeCodec::DecodePlain(const json& envelope) const {
    auto payload = envelope.find("requestData");
    if (payload == envelope.end() || !payload->is_object()) {
        // A plain request leaves request_data empty. Text in it means a sealed body came without
        // its headers, which is answered with the signature code rather than as malformed.
        auto sealedText = envelope.find("request_data");
        if (sealedText != envelope.end() && sealedText->is_string() &&
            !sealedText->get<std::string>().empty()) {
            return Refuse(ResultCodes::kBadSignature, "A sealed request needs its s-encode headers.");
        }
        return Refuse(ResultCodes::kMalformedRequest, "The request has no requestData object.");
    }
    return CheckProduct(*payload, false);
}

EnvelopeCodec::Decoded EnvelopeCodec::DecodeSealed(const json& envelope, const SealHeaders& headers) const {
    // An absent version arrives as "" and fails here, so the next test looks at the other three
    // headers.
    if (headers.version != kEncodeVersion) {
        return Refuse(ResultCodes::kBadSignature, "Unknown s-encode-v1 version \"" + headers.version + "\".");
    }
    if (headers.rsa.empty() || headers.sign.empty() || headers.timestamp.empty()) {
        return Refuse(ResultCodes::kBadSignature, "A sealed request needs all four s-encode headers.");
    }
    auto cipherField = envelope.find("request_data");
    if (cipherField == envelope.end() || !cipherField->is_string() ||
        cipherField->get<std::string>().empty()) {
        return Refuse(ResultCodes::kMalformedRequest, "The sealed request has no request_data text.");
    }
    // The signature covers the Base64 text exactly as received, so it has to be compared before
    // any decoding.
    const std::string cipherText = cipherField->get<std::string>();
    // The signature is checked first: it is cheap and proves the sender holds the signing key.
    if (!Crypto::ConstantTimeEquals(Signature(keys_.signKey, cipherText, headers.timestamp), headers.sign)) {
        return Refuse(ResultCodes::kBadSignature, "The request signature does not match.");
    }
    auto wrapped = Crypto::Base64Decode(headers.rsa);
    auto iv = wrapped ? Crypto::RsaPkcs1DecryptWithPem(keys_.privateKeyPem, *wrapped) : std::nullopt;
    // AES-CBC needs an IV of exactly one 16-byte block. Broken Base64 and a failed RSA decryption
    // also end here, because both leave iv empty.
    if (!iv || iv->size() != 16)
        return Refuse(ResultCodes::kBadSignature, "The s-encode-rsa key cannot be read.");
    auto cipher = Crypto::Base64Decode(cipherText);
    auto plain = cipher ? Crypto::AesCbcDecrypt(keys_.aesKey, *iv, *cipher) : std::nullopt;
    if (!plain) return Refuse(ResultCodes::kMalformedRequest, "The sealed request_data cannot be decrypted.");
    json payload = json::parse(*plain, nullptr, false);
    if (!payload.is_object()) {
        return Refuse(ResultCodes::kMalformedRequest, "The sealed request_data is not a JSON object.");
    }
    return CheckProduct(std::move(payload), true);
}

EnvelopeCodec::Decoded EnvelopeCodec::CheckProduct(json payload, bool sealed) const {
    // A request that names a product must name ours; the sealed form carries the device header instead.
    if (auto basic = payload.find("basic"); basic != payload.end() && basic->is_object()) {
        if (auto product = basic->find("product_id"); product != basic->end() && !product->is_null()) {
            // For product 7 both the number 7 and the text "7" match, while 7.0 and "07" do not.
            bool ours =
                (product->is_number_integer() && product->get<std::int64_t>() == keys_.productId) ||
                (product->is_string() && product->get<std::string>() == std::to_string(keys_.productId));
            if (!ours)
                return Refuse(ResultCodes::kUnknownProduct, "This server does not serve that product_id.");
        }
    }
    Decoded out;
    out.payload = std::move(payload);
    out.sealed = sealed;
    out.code = ResultCodes::kOk;
    return out;
}

}  // namespace server
