#pragma once
#include <optional>
#include <string>
#include <type_traits>

#include "account/api/AESHelper.h"
#include "account/api/AccountKeys.h"
#include "account/api/JsonCodec.h"
#include "engine/core/Log.h"
#include "sdk/facade/Util.h"

namespace UserLogin {

// Which client decodes: they differ in how response data that arrives as text is read.
enum class ApiClient { Login, Pay };

// What became of a response's data: a value, nothing, or an error when the data's kind cannot become
// the record at all (a number or an array where an object was expected).
template <class T>
struct DecryptResult {
    std::optional<T> value;
    std::string error;
};

// The response decoding the two clients share.
class ResponseDecoder {
  public:
    template <class T>
    static DecryptResult<T> DecryptData(const Json& data, ApiClient client);

    // Bytes (or nothing) to a response record of `Record` (LoginNetResponseData<T> or NetResponseData<T>).
    template <class Record>
    static Record ByteToResponseData(const std::optional<std::string>& bytes, ApiClient client);

    // The line logged when data cannot be decrypted or converted (debug level, log switch on).
    static void LogDecryptFailure(const std::string& typeName, const Json& data, const std::string& error);
    static void LogDecodeError(ApiClient client, const std::string& error);

  private:
    template <class T>
    static bool ParseAs(const std::string& text, T& out, std::string& error) {
        Json parsed = Json::parse(text, nullptr, false);
        if (parsed.is_discarded()) return error = "the text is not JSON", false;
        return JsonCodec<T>::Read(parsed, out, error);
    }
    template <class T>
    static DecryptResult<T> FromText(const std::string& text, ApiClient client);
};

template <class T>
DecryptResult<T> ResponseDecoder::FromText(const std::string& text, ApiClient client) {
    DecryptResult<T> result;
    std::string error;
    T value{};
    if (client == ApiClient::Login) {
        if (text.empty()) return result;
        if (ParseAs(text, value, error)) return result.value = std::move(value), result;
        engine::Log::Error(std::string("xqz LoginNetManager: response data is not JSON of ") +
                           JsonCodec<T>::Name() + " (" + error + "); trying to decrypt it");
    }
    const AccountKeys& keys = AccountKeys::Get();
    std::optional<std::string> plain = AESHelper::Decrypt(text, keys.AES_KEY, keys.AES_INITVECTOR);
    if (!plain) {
        error = "the data cannot be decrypted";
    } else if (ParseAs(*plain, value, error)) {
        return result.value = std::move(value), result;
    }
    LogDecryptFailure(JsonCodec<T>::Name(), text, error);
    if constexpr (std::is_same_v<T, std::string>) result.value = text;
    return result;
}

template <class T>
DecryptResult<T> ResponseDecoder::DecryptData(const Json& data, ApiClient client) {
    DecryptResult<T> result;
    if (data.is_null()) return result;
    if (data.is_string()) return FromText<T>(data.get<std::string>(), client);
    if (data.is_object()) {
        std::string error;
        T value{};
        if (JsonCodec<T>::Read(data, value, error)) {
            result.value = std::move(value);
        } else {
            LogDecryptFailure(JsonCodec<T>::Name(), data, error);
        }
        return result;
    }
    result.error =
        std::string("response data of kind ") + data.type_name() + " cannot become " + JsonCodec<T>::Name();
    return result;
}

template <class Record>
Record ResponseDecoder::ByteToResponseData(const std::optional<std::string>& bytes, ApiClient client) {
    using T = typename Record::DataType;
    Record failed;
    failed.code = -1;
    if (!bytes) return failed;
    Json body = Json::parse(*bytes, nullptr, false);
    if (body.is_discarded()) {
        LogDecodeError(client, "the answer is not JSON");
        return failed;
    }
    Record parsed;
    JsonIn in(body, "the response");
    parsed.ReadMembers(in);
    if (!in.ok()) {
        LogDecodeError(client, in.error());
        return failed;
    }
    if (body.is_object()) {
        auto it = body.find("data");
        if (it != body.end()) parsed.data = *it;
    }
    std::string error;
    if (client == ApiClient::Login && parsed.data.is_boolean()) {
        T value{};
        if (JsonCodec<T>::Read(parsed.data, value, error)) parsed.dataObject = std::move(value);
    } else {
        DecryptResult<T> decrypted = DecryptData<T>(parsed.data, client);
        parsed.dataObject = std::move(decrypted.value);
        error = std::move(decrypted.error);
    }
    if (!error.empty()) LogDecodeError(client, error);
    return parsed;
}

}  // namespace UserLogin
