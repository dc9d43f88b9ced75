/*
 * Writes the log lines for response data that the decoding templates in the header could not read.
 */
#include "account/api/ResponseDecoder.h"

#include "engine/platform/Http.h"

namespace UserLogin {

void ResponseDecoder::LogDecryptFailure(const std::string& typeName, const Json& data,
                                        const std::string& error) {
    if (!sdk::Util::IsLog) return;
    // A text is logged as it is, since dump would add quotes and escapes.
    std::string text = data.is_string() ? data.get<std::string>() : data.dump();
    engine::Log::Debug("LoginNetManager->数据解密失败, 类型:" + typeName + " \n" +
                       "--->>>> 数据:" + engine::Http::Excerpt(text) + " \n" + "--->>>>> Exception:" + error);
}

// Unlike LogDecryptFailure, this does not consult the log switch.
void ResponseDecoder::LogDecodeError(ApiClient client, const std::string& error) {
    engine::Log::Error(client == ApiClient::Login ? "xqz eeee " + error : error);
}

}  // namespace UserLogin
