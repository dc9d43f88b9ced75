#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/HttpOperation.h"

namespace engine {

// HTTP on libcurl's multi interface, driven from the main loop. A request sent is checked and handed to
// libcurl by the next Poll (libcurl itself is loaded then, the first time). Answers are delivered only by
// Poll, on the main thread, exactly once per request, failures included. Certificates and host names are
// checked; plain http is sent only to loopback addresses. GET, HEAD and the other idempotent methods reuse
// kept-alive connections; a POST (any other method) always opens one of its own, so it reaches a server at
// most once.
class Http {
  public:
    using Headers = std::vector<std::pair<std::string, std::string>>;

    static std::shared_ptr<HttpOperation> Send(HttpRequest request, HttpOperation::Callback done = {});
    // `maxBodyBytes` is the largest answer the caller takes (see HttpRequest::maxBodyBytes).
    static std::shared_ptr<HttpOperation> Post(std::string url, std::string body, size_t maxBodyBytes,
                                               Headers headers = {}, double timeoutSeconds = 15,
                                               HttpOperation::Callback done = {});
    static std::shared_ptr<HttpOperation> Get(std::string url, size_t maxBodyBytes,
                                              HttpOperation::Callback done = {});
    // An answer body as a log line may carry it: at most the first kLogExcerptBytes bytes, control
    // characters shown as '?', and the full length when it was cut.
    static constexpr size_t kLogExcerptBytes = 160;
    static std::string Excerpt(const std::string& body);
    // Sends the requests made since the last Poll (unless `sendQueued` is false: they then wait for the
    // next Poll), moves the transfers on and delivers every finished answer.
    static void Poll(bool sendQueued = true);
    // For tools and tests: polls until nothing is in flight or `maxSeconds` have passed.
    static void WaitAll(double maxSeconds);
    static int InFlight();
    // Stops every request without calling back and releases libcurl's handles.
    static void Shutdown();

  private:
    friend class HttpOperation;
    static void Cancel(HttpOperation& operation);
    // Checks a sent request and hands it to libcurl, or files it as refused.
    static void Begin(const std::shared_ptr<HttpOperation>& operation);
    static std::string Start(const std::shared_ptr<HttpOperation>& operation, const std::string& url,
                             bool loopback);
    static void Finish(HttpOperation& operation, int code);
    static void Deliver(HttpOperation& operation);
    static size_t ReadHeader(char* data, size_t size, size_t count, void* operation);
    static size_t AppendBody(char* data, size_t size, size_t count, void* operation);
};

}  // namespace engine
