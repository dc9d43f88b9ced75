#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct curl_slist;

namespace engine {

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    // Whole request, connection included; a value that is not positive means the default.
    double timeoutSeconds = 15;
    // The largest answer body the caller takes, in bytes. A larger answer is cut off as it arrives (or,
    // when its declared length is larger, never downloaded) and the request fails. There is no
    // unlimited value: a request that leaves this at 0 is refused.
    size_t maxBodyBytes = 0;
};

struct HttpResponse {
    // The server's status; 0 when no answer arrived (refused, offline, time-out, transport failure).
    long status = 0;
    // Raw bytes of the answer (also for an error status); empty when no answer arrived.
    std::string body;
    // Empty when the transport worked and the status is 2xx; otherwise one line saying what failed.
    std::string error;
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

// One request in flight. It is done once its answer has been delivered by Http::Poll on the main thread.
class HttpOperation {
  public:
    using Callback = std::function<void(const HttpResponse&)>;

    bool isDone() const { return done_; }
    const HttpResponse& response() const { return response_; }
    const HttpRequest& request() const { return request_; }
    // Stops the request: it is done at once with the error "aborted" and its callback is never called.
    void Abort();

    HttpOperation(const HttpOperation&) = delete;
    HttpOperation& operator=(const HttpOperation&) = delete;
    ~HttpOperation();

  private:
    friend class Http;
    using ErrorBuffer = char[256];  // libcurl's CURL_ERROR_SIZE
    HttpOperation(HttpRequest request, Callback callback);

    HttpRequest request_;
    HttpResponse response_;
    Callback callback_;
    // The address without user, query or fragment, for log lines.
    std::string logAddress_;
    bool done_ = false;
    void* easy_ = nullptr;  // the CURL handle while the request runs
    // Set by the body writer when the answer passed `maxBodyBytes` and the transfer was cut off.
    bool overLimit_ = false;
    // The Content-Length of the last answer headers, 0 when none was given.
    unsigned long long declaredBytes_ = 0;
    curl_slist* headerList_ = nullptr;
    ErrorBuffer errorBuffer_ = {};
};

}  // namespace engine
