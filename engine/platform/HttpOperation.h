#pragma once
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
    curl_slist* headerList_ = nullptr;
    ErrorBuffer errorBuffer_ = {};
};

}  // namespace engine
