#include "engine/platform/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/platform/Application.h"
#include "engine/platform/NetworkMonitor.h"

namespace engine {
namespace {

constexpr double kDefaultTimeoutSeconds = 15;
// One day is 86,400,000 ms, which still fits a 32-bit long when SetTransport converts it.
constexpr double kLongestTimeoutSeconds = 24 * 60 * 60;

struct HttpState {
    CURLM* multi = nullptr;
    // Requests sent since the last Poll: Poll checks their addresses and hands them to libcurl, so sending
    // one neither loads libcurl nor opens a connection in the middle of a frame.
    std::vector<std::shared_ptr<HttpOperation>> queued;
    // Requests libcurl is working on.
    std::vector<std::shared_ptr<HttpOperation>> running;
    // Requests with an answer (or a refusal) waiting for the next Poll.
    std::vector<std::shared_ptr<HttpOperation>> finished;
    // True while Poll works, callbacks included; a nested Poll or WaitAll sees it and does not
    // start a second round.
    bool polling = false;
};

HttpState& State() {
    static HttpState state;
    return state;
}

// Created on first use and again after a Shutdown. The global set-up runs once per process and its
// result is kept, so after a failure there each later start is refused too.
CURLM* Multi() {
    HttpState& state = State();
    if (state.multi == nullptr) {
        static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        if (initialised) state.multi = curl_multi_init();
    }
    return state.multi;
}

std::string Lower(std::string text) {
    // The unsigned parameter matters: tolower is undefined for negative values, which bytes above
    // 0x7f become as plain char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// What Send learns from an address before anything goes on the wire.
struct Address {
    std::string refusal;  // why it may not be sent; empty when it may
    std::string url;      // libcurl's own normalised form, sent as it stands
    std::string forLog;   // scheme, host, port and path only: no user, query or fragment
    bool loopback = false;
};

std::string Part(CURLU* parsed, CURLUPart part) {
    char* text = nullptr;
    // A part that is absent, such as a port nobody wrote, comes back as an empty text. The text
    // from libcurl is ours to free, hence the copy.
    if (curl_url_get(parsed, part, &text, 0) != CURLUE_OK || text == nullptr) return {};
    std::string value = text;
    curl_free(text);
    return value;
}

Address Examine(const std::string& url) {
    Address address;
    CURLU* parsed = curl_url();
    CURLUcode result = curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0);
    if (result != CURLUE_OK) {
        address.refusal = std::string("malformed address: ") + curl_url_strerror(result);
        address.forLog = "(malformed address)";
        curl_url_cleanup(parsed);
        return address;
    }
    std::string scheme = Lower(Part(parsed, CURLUPART_SCHEME));
    std::string host = Part(parsed, CURLUPART_HOST);
    std::string port = Part(parsed, CURLUPART_PORT);
    address.url = Part(parsed, CURLUPART_URL);
    address.forLog = scheme + "://" + host + (port.empty() ? "" : ":" + port) + Part(parsed, CURLUPART_PATH);
    address.loopback = NetworkMonitor::IsLoopbackHost(host);
    curl_url_cleanup(parsed);
    if (scheme == "http" && !address.loopback) {
        address.refusal = "plain http refused for " + host + ": use https";
    } else if (scheme != "http" && scheme != "https") {
        address.refusal = "unsupported address scheme " + scheme + ": use https";
    }
    return address;
}

// `text` with control characters shown as '?', so a caller's mistake cannot break a log line in two.
std::string Printable(const std::string& text) {
    std::string shown = text;
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return shown;
}

// Narrower than what HTTP permits, but enough to keep spaces, colons and line breaks out of a
// method or header name.
bool IsToken(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_' || c == '.';
    });
}

bool HasLineBreak(const std::string& text) {
    // A line break in a value would begin another header, and a zero byte would cut the line short
    // as a C string. The explicit length 3 is needed for the zero to be part of the set.
    return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

// Why the method or a header may not be sent, or an empty text.
std::string CheckMessage(const HttpRequest& request) {
    // Methods are case-sensitive and SetMethod compares them exactly, so "get" is refused here
    // instead of going out as an unknown method.
    if (!IsToken(request.method) || std::any_of(request.method.begin(), request.method.end(),
                                                [](unsigned char c) { return std::islower(c); })) {
        return "unsupported method \"" + Printable(request.method) + "\"";
    }
    for (const auto& [name, value] : request.headers) {
        if (!IsToken(name) || HasLineBreak(value)) return "malformed header \"" + Printable(name) + "\"";
    }
    return {};
}

std::string Bytes(size_t count) {
    return std::to_string(count) + " bytes";
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

double TimeoutOf(const HttpRequest& request) {
    // Written as a negation so that NaN, like zero and negative values, falls back to the default.
    if (!(request.timeoutSeconds > 0)) return kDefaultTimeoutSeconds;
    return std::min(request.timeoutSeconds, kLongestTimeoutSeconds);
}

void SetTransport(CURL* easy, double timeoutSeconds, bool loopback) {
    // Keeps libcurl from using signals for its timeouts, which would be unsafe in a program with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect may lead only to https, so an allowed address cannot hand the request on to plain http.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate names the host; checking the chain alone would
    // accept a valid certificate of another site.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    long timeoutMs = static_cast<long>(timeoutSeconds * 1000);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    // Connecting gets the same limit as the whole transfer, because libcurl would otherwise apply
    // its own connect limit to a request that allows longer.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // The empty text offers each encoding this libcurl supports and has it unpack the answer, so
    // the body arrives decoded.
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, ("Volkaran/" + Application::version()).c_str());
    // The local deployment is reached directly, whatever proxy the environment names.
    if (loopback) curl_easy_setopt(easy, CURLOPT_PROXY, "");
}

// The methods a server must accept twice (RFC 9110, 9.2.2).
bool IsIdempotent(const std::string& method) {
    for (const char* safe : {"GET", "HEAD", "PUT", "DELETE", "OPTIONS", "TRACE"}) {
        if (method == safe) return true;
    }
    return false;
}

// libcurl sends a request again on a new connection when a reused one closes before any answer, whatever the
// method, and it does so only for a reused connection. Any other request therefore goes out on a connection
// of its own: a server that took it and died has seen it once, and the request fails instead of being
// repeated.
void SetConnectionReuse(CURL* easy, const HttpRequest& request) {
    if (!IsIdempotent(request.method)) curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
}

// The body is not copied: it lives in the operation for as long as the transfer runs.
void SetMethod(CURL* easy, const HttpRequest& request) {
    // A body set on a GET or HEAD request is not sent.
    if (request.method == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        return;
    }
    if (request.method == "HEAD") {
        // Tells libcurl that no body follows; merely renaming the method to HEAD would leave it
        // waiting for one.
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        return;
    }
    // This changes only the word on the request line. A PUT with a body is sent the way a POST is,
    // and a DELETE without one the way a GET is.
    if (request.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (request.method == "POST" || !request.body.empty()) {
        // With the size given, the body may hold zero bytes, and an empty POST still goes out with
        // length 0.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
    }
}

// libcurl keeps only a pointer to this list, so it must outlive the transfer; the operation stores
// it and its destructor frees it.
curl_slist* HeaderList(const std::vector<std::pair<std::string, std::string>>& headers) {
    curl_slist* list = nullptr;
    bool hasExpect = false;
    for (const auto& [name, value] : headers) {
        // A caller's own Expect header wins. Otherwise the bare "Expect:" added below makes
        // libcurl leave that header out.
        hasExpect = hasExpect || Lower(name) == "expect";
        // "Name;" is libcurl's way of sending a header with an empty value.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        list = curl_slist_append(list, line.c_str());
    }
    // Bodies go at once; waiting for "100 Continue" only adds a round trip.
    if (!hasExpect) list = curl_slist_append(list, "Expect:");
    return list;
}

}  // namespace

HttpOperation::HttpOperation(HttpRequest request, Callback callback)
    : request_(std::move(request)), callback_(std::move(callback)) {}

HttpOperation::~HttpOperation() {
    // A request that never reached libcurl owns nothing of it, and must not load it to say so.
    if (easy_ != nullptr) curl_easy_cleanup(easy_);
    if (headerList_ != nullptr) curl_slist_free_all(headerList_);
}

void HttpOperation::Abort() {
    // An operation already answered keeps its response, and aborting it from its own callback does
    // nothing.
    if (done_) return;
    Http::Cancel(*this);
}

std::shared_ptr<HttpOperation> Http::Send(HttpRequest request, HttpOperation::Callback done) {
    std::shared_ptr<HttpOperation> operation(new HttpOperation(std::move(request), std::move(done)));
    State().queued.push_back(operation);
    return operation;
}

void Http::Begin(const std::shared_ptr<HttpOperation>& operation) {
    Address address = Examine(operation->request_.url);
    operation->logAddress_ = address.forLog;
    std::string refusal = address.refusal;
    if (refusal.empty()) refusal = CheckMessage(operation->request_);
    if (refusal.empty() && operation->request_.maxBodyBytes == 0) refusal = "no answer size limit was set";
    if (refusal.empty() && !NetworkMonitor::Reaches(address.loopback)) refusal = "offline";
    if (refusal.empty()) refusal = Start(operation, address.url, address.loopback);
    if (!refusal.empty()) {
        operation->response_.error = refusal;
        State().finished.push_back(operation);
    }
}

std::shared_ptr<HttpOperation> Http::Post(std::string url, std::string body, size_t maxBodyBytes,
                                          Headers headers, double timeoutSeconds,
                                          HttpOperation::Callback done) {
    HttpRequest request;
    request.method = "POST";
    request.url = std::move(url);
    request.body = std::move(body);
    request.headers = std::move(headers);
    request.timeoutSeconds = timeoutSeconds;
    request.maxBodyBytes = maxBodyBytes;
    return Send(std::move(request), std::move(done));
}

std::shared_ptr<HttpOperation> Http::Get(std::string url, size_t maxBodyBytes, HttpOperation::Callback done) {
    HttpRequest request;
    request.url = std::move(url);
    request.maxBodyBytes = maxBodyBytes;
    return Send(std::move(request), std::move(done));
}

std::string Http::Excerpt(const std::string& body) {
    if (body.size() <= kLogExcerptBytes) return Printable(body);
    // Never end inside a UTF-8 sequence.
    const size_t cut = Utf8::CharacterStart(body, kLogExcerptBytes);
    return Printable(body.substr(0, cut)) + "... (" + Bytes(body.size()) + ")";
}

// Notes the length an answer declares, for the line that says why it was refused.
size_t Http::ReadHeader(char* data, size_t size, size_t count, void* operation) {
    HttpOperation& op = *static_cast<HttpOperation*>(operation);
    const std::string line = Lower(std::string(data, size * count));
    static const std::string kName = "content-length:";
    if (line.rfind("http/", 0) == 0) op.declaredBytes_ = 0;  // the headers of the next answer (a redirect's)
    if (line.rfind(kName, 0) == 0)
        op.declaredBytes_ = std::strtoull(line.c_str() + kName.size(), nullptr, 10);
    return size * count;
}

// Appends what arrived to the answer, or cuts the transfer off once the answer would pass its limit.
size_t Http::AppendBody(char* data, size_t size, size_t count, void* operation) {
    HttpOperation& op = *static_cast<HttpOperation*>(operation);
    const size_t length = size * count;
    std::string& body = op.response_.body;
    if (length > op.request_.maxBodyBytes - body.size()) {
        op.overLimit_ = true;
        return 0;  // anything short of `length` makes libcurl abort the transfer
    }
    body.append(data, length);
    return length;
}

// Hands the request to libcurl; answers why it could not, or an empty text.
std::string Http::Start(const std::shared_ptr<HttpOperation>& operation, const std::string& url,
                        bool loopback) {
    static_assert(sizeof(HttpOperation::ErrorBuffer) >= CURL_ERROR_SIZE);
    CURLM* multi = Multi();
    CURL* easy = multi != nullptr ? curl_easy_init() : nullptr;
    if (easy == nullptr) return "cannot start libcurl";
    HttpOperation& op = *operation;
    op.easy_ = easy;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &op);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, op.errorBuffer_);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &op);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, ReadHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &op);
    // An answer that declares a larger length is refused before its body is read.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(op.request_.maxBodyBytes));
    SetTransport(easy, TimeoutOf(op.request_), loopback);
    SetMethod(easy, op.request_);
    SetConnectionReuse(easy, op.request_);
    op.headerList_ = HeaderList(op.request_.headers);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, op.headerList_);
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) return "cannot start libcurl";
    State().running.push_back(operation);
    return {};
}

// Fills in the answer of a transfer libcurl has finished and releases its handle.
void Http::Finish(HttpOperation& op, int code) {
    CURL* easy = op.easy_;
    HttpResponse& response = op.response_;
    if (code == CURLE_OK) {
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
        if (response.status < 200 || response.status >= 300) {
            response.error = "HTTP status " + std::to_string(response.status);
        }
    } else {
        // A transfer that broke off delivers nothing: a part of a body is no answer.
        response.status = 0;
        response.body.clear();
        if (code == CURLE_FILESIZE_EXCEEDED) {
            response.error = "the answer declares " + Bytes(op.declaredBytes_) + ", over the limit of " +
                             Bytes(op.request_.maxBodyBytes) + "; it was not downloaded";
        } else if (code == CURLE_WRITE_ERROR && op.overLimit_) {
            response.error = "the answer passed the limit of " + Bytes(op.request_.maxBodyBytes) +
                             "; the transfer was aborted";
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            response.error = "timed out after " + Seconds(TimeoutOf(op.request_)) + " s";
        } else if (code == CURLE_UNSUPPORTED_PROTOCOL) {
            // Send checked the first address, so only a redirect can lead to a refused scheme.
            response.error = "redirect refused: a request is only redirected to https";
        } else {
            response.error =
                op.errorBuffer_[0] != '\0' ? op.errorBuffer_ : curl_easy_strerror(CURLcode(code));
        }
    }
    curl_multi_remove_handle(State().multi, easy);
    curl_easy_cleanup(easy);
    op.easy_ = nullptr;
}

void Http::Deliver(HttpOperation& op) {
    // Set before the callback runs, so an Abort from inside it returns at once.
    op.done_ = true;
    if (!op.response_.ok()) {
        Log::Warning("HTTP " + Printable(op.request_.method) + " " + op.logAddress_ + ": " +
                     op.response_.error + "; the request is answered as failed");
    }
    // Moved out and cleared so that what it captured is released after the call; a callback
    // holding its own operation would otherwise keep both alive.
    HttpOperation::Callback callback = std::move(op.callback_);
    op.callback_ = nullptr;
    if (callback) callback(op.response_);
}

void Http::Poll(bool sendQueued) {
    HttpState& state = State();
    if (state.polling) return;
    state.polling = true;
    if (sendQueued) {
        std::vector<std::shared_ptr<HttpOperation>> sent;
        sent.swap(state.queued);
        for (const auto& op : sent) Begin(op);
    }
    if (state.multi != nullptr && !state.running.empty()) {
        int stillRunning = 0;
        curl_multi_perform(state.multi, &stillRunning);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(state.multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            HttpOperation* op = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &op);
            Finish(*op, message->data.result);
            auto at = std::find_if(state.running.begin(), state.running.end(),
                                   [op](const auto& running) { return running.get() == op; });
            state.finished.push_back(*at);
            state.running.erase(at);
        }
    }
    // Callbacks may send new requests (they go out on the next Poll) or abort others (skipped here).
    std::vector<std::shared_ptr<HttpOperation>> answers;
    answers.swap(state.finished);
    for (const auto& op : answers) {
        if (!op->done_) Deliver(*op);
    }
    state.polling = false;
}

void Http::WaitAll(double maxSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(maxSeconds);
    HttpState& state = State();
    // From inside a callback the loop is skipped and only the warning is logged. Otherwise Poll
    // runs at least once, even when maxSeconds is 0.
    while (!state.polling) {
        Poll();
        if (InFlight() == 0) return;
        if (Clock::now() >= deadline) break;
        // Sleeps until a socket has news or 10 ms pass, so the loop neither spins nor overshoots
        // the deadline by much.
        if (state.multi != nullptr) curl_multi_poll(state.multi, nullptr, 0, 10, nullptr);
    }
    Log::Warning("HTTP: " + std::to_string(InFlight()) + " requests still in flight after " +
                 Seconds(maxSeconds) + " s of waiting");
}

int Http::InFlight() {
    const HttpState& state = State();
    return static_cast<int>(state.queued.size() + state.running.size() + state.finished.size());
}

void Http::Cancel(HttpOperation& op) {
    HttpState& state = State();
    if (op.easy_ != nullptr) {
        curl_multi_remove_handle(state.multi, op.easy_);
        curl_easy_cleanup(op.easy_);
        op.easy_ = nullptr;
    }
    op.response_ = HttpResponse{};
    op.response_.error = "aborted";
    op.callback_ = nullptr;
    op.done_ = true;
    for (auto* list : {&state.queued, &state.running, &state.finished}) {
        auto at =
            std::find_if(list->begin(), list->end(), [&op](const auto& entry) { return entry.get() == &op; });
        if (at != list->end()) list->erase(at);
    }
}

void Http::Shutdown() {
    HttpState& state = State();
    std::vector<std::shared_ptr<HttpOperation>> all = state.queued;
    all.insert(all.end(), state.running.begin(), state.running.end());
    all.insert(all.end(), state.finished.begin(), state.finished.end());
    for (const auto& op : all) op->Abort();
    if (state.multi != nullptr) curl_multi_cleanup(state.multi);
    state.multi = nullptr;
}

}  // namespace engine
