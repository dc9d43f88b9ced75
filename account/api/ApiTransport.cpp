/*
 * Turns prepared envelopes into HTTP POSTs and reads the UTC clock as Unix time. The time-out is
 * one process-wide value read at each Post, so changing it affects only later requests.
 */
#include "account/api/ApiTransport.h"

#include <chrono>

#include "engine/platform/Http.h"

namespace UserLogin {
namespace {
double& Timeout() {
    static double seconds = ApiTransport::DefaultTimeoutSeconds;
    return seconds;
}

// 100-ns ticks since 0001-01-01 at the Unix epoch.
constexpr int64_t kEpochTicks = 621355968000000000LL;

// system_clock counts from the Unix epoch, so the offset moves the origin to year 1; both callers
// subtract it again.
int64_t UtcTicks() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
    auto sinceEpoch = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return sinceEpoch.count() + kEpochTicks;
}
}  // namespace

double ApiTransport::TimeoutSeconds() {
    return Timeout();
}

void ApiTransport::SetTimeoutSeconds(double seconds) {
    // NaN also fails this comparison and gives the default.
    Timeout() = seconds > 0 ? seconds : DefaultTimeoutSeconds;
}

std::shared_ptr<engine::HttpOperation> ApiTransport::Post(
    const std::string& url, const EncryptionData& data, bool alwaysSealHeaders,
    std::function<void(const engine::HttpResponse&)> done) {
    engine::HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.body = data.strData;
    request.timeoutSeconds = TimeoutSeconds();
    request.maxBodyBytes = MaxAnswerBytes;
    request.headers.emplace_back("Content-Type", "application/json");
    // A plain envelope has an empty rsaEncKey and goes without these headers unless the caller
    // forces them.
    if (alwaysSealHeaders || !data.rsaEncKey.empty()) {
        request.headers.emplace_back("s-encode-v1", EncodeVersion);
        request.headers.emplace_back("s-encode-rsa", data.rsaEncKey);
        request.headers.emplace_back("s-encode-sign", data.sign);
        request.headers.emplace_back("s-encode-timestamp", data.strStamp);
    }
    return engine::Http::Send(std::move(request), std::move(done));
}

int64_t ApiTransport::localTimeStamp() {
    // 10,000,000 ticks make a second: 1,700,000,000.9876 s gives 1700000000 here and 1700000000987
    // from localTimeStampMill.
    return (UtcTicks() - kEpochTicks) / 10000000;
}

int64_t ApiTransport::localTimeStampMill() {
    return (UtcTicks() - kEpochTicks) / 10000;
}

}  // namespace UserLogin
