/*
 * Relays POST requests to the server and spoils the first reward claim according to the mode.
 * Handlers run on the HTTP server's threads, so the counters are atomic, and the overtaking flag
 * is guarded by the mutex.
 */
#include "FaultProxy.h"

#include <chrono>

namespace account_e2e {

FaultProxy::FaultProxy(int serverPort, FirstClaim mode) : serverPort_(serverPort), mode_(mode) {
    server_.Post(R"(/.*)",
                 [this](const httplib::Request& req, httplib::Response& res) { Forward(req, res); });
    // Binding before the thread starts makes the port known when the constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
}

FaultProxy::~FaultProxy() {
    {
        // Releases a claim still held back; otherwise the join could wait for up to 20 seconds.
        std::lock_guard lock(mutex_);
        laterClaimAnswered_ = true;
    }
    overtaken_.notify_all();
    server_.stop();
    if (thread_.joinable()) thread_.join();
}

void FaultProxy::Forward(const httplib::Request& req, httplib::Response& res) {
    const bool claim = req.path == "/hpay/reward/claim";
    // Claims count from 1 and other requests get 0, so the tests for 1 below can't match them.
    const int number = claim ? ++claims_ : 0;
    if (req.path == "/hpay/reward/list") ++lists_;
    if (number == 1 && mode_ == FirstClaim::Drop) {
        res.status = 500;
        res.set_content("dropped by the test proxy", "text/plain");
        firstDone_ = true;
        return;
    }
    if (number == 1 && mode_ == FirstClaim::HoldUntilOvertaken) {
        std::unique_lock lock(mutex_);
        // Waiting gives up the mutex, so the later claim's handler can set the flag.
        overtaken_.wait_for(lock, std::chrono::seconds(20), [this] { return laterClaimAnswered_; });
    }
    httplib::Headers headers;
    for (const char* name : {"s-encode-v1", "s-encode-rsa", "s-encode-sign", "s-encode-timestamp"})
        if (req.has_header(name)) headers.emplace(name, req.get_header_value(name));
    httplib::Client client("127.0.0.1", serverPort_);
    client.set_read_timeout(std::chrono::seconds(20));
    if (claim) ++forwarded_;
    auto answer = client.Post(req.path, headers, req.body, "application/json");
    // Noted before LoseAnswer discards the reply, so a test can tell that the service did commit
    // the claim.
    if (number == 1 && answer && answer->status == 200 &&
        answer->body.find("\"code\":200") != std::string::npos)
        firstSucceeded_ = true;
    if (number == 1 && mode_ == FirstClaim::LoseAnswer) {
        res.status = 500;
        res.set_content("answer lost by the test proxy", "text/plain");
        firstDone_ = true;
        return;
    }
    if (number == 1) firstDone_ = true;
    if (!answer) {
        res.status = 502;
        return;
    }
    res.status = answer->status;
    res.set_content(answer->body, answer->get_header_value("Content-Type"));
    if (claim && number > 1) {
        std::lock_guard lock(mutex_);
        laterClaimAnswered_ = true;
        overtaken_.notify_all();
    }
}

}  // namespace account_e2e
