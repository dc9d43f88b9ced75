#pragma once
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace account_e2e {

// A loopback proxy in front of a real volkaran-server that passes every request on, except that it
// mistreats the first reward claim: it answers it with HTTP 500 without passing it on (a dropped request),
// passes it on and then answers HTTP 500 instead of the service's answer (an answer lost after the service
// committed the claim), or holds it back until a later claim has been answered (a claim overtaken by the
// next poll).
class FaultProxy {
  public:
    enum class FirstClaim { Drop, LoseAnswer, HoldUntilOvertaken };

    FaultProxy(int serverPort, FirstClaim mode);
    ~FaultProxy();

    int port() const { return port_; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int claimsSeen() const { return claims_; }
    int claimsForwarded() const { return forwarded_; }
    int listsSeen() const { return lists_; }
    // The service answered the first claim with success (whether or not the client got that answer).
    bool firstClaimSucceeded() const { return firstSucceeded_; }
    // The first claim has been dealt with (dropped, or passed on and answered).
    bool firstClaimDone() const { return firstDone_; }

  private:
    void Forward(const httplib::Request& req, httplib::Response& res);

    int serverPort_;
    FirstClaim mode_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> claims_{0};
    std::atomic<int> forwarded_{0};
    std::atomic<int> lists_{0};
    std::atomic<bool> firstSucceeded_{false};
    std::atomic<bool> firstDone_{false};
    std::mutex mutex_;
    std::condition_variable overtaken_;
    bool laterClaimAnswered_ = false;
};

}  // namespace account_e2e
