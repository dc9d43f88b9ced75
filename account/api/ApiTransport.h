#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "account/api/EncryptionData.h"
#include "engine/platform/HttpOperation.h"

namespace UserLogin {

// The POST both API clients send: the body as raw JSON bytes, "Content-Type: application/json", the four
// "s-encode" headers of a sealed envelope, and a time-out.
class ApiTransport {
  public:
    static constexpr double DefaultTimeoutSeconds = 15;
    static constexpr const char* EncodeVersion = "s0514";
    // The largest answer of the account server and the reward service taken; their answers are short
    // JSON envelopes.
    static constexpr size_t MaxAnswerBytes = 256 * 1024;

    static double TimeoutSeconds();
    // For test harnesses that must see a time-out without waiting the full 15 s; a value that is not
    // positive restores the default.
    static void SetTimeoutSeconds(double seconds);

    // `alwaysSealHeaders` adds the four headers even when the data carries no wrapped key.
    static std::shared_ptr<engine::HttpOperation> Post(const std::string& url, const EncryptionData& data,
                                                       bool alwaysSealHeaders,
                                                       std::function<void(const engine::HttpResponse&)> done);

    // Current UTC time as Unix seconds / milliseconds, truncated.
    static int64_t localTimeStamp();
    static int64_t localTimeStampMill();
};

}  // namespace UserLogin
