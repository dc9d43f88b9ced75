#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace load {

// What the players of one run saw and what the service stored, and the run's final line.
class LoadTally {
  public:
    // Every request answered: its time to the answer, and whether it failed (no answer, an HTTP error, or the
    // service's "server error" code).
    void Answered(double milliseconds, bool failed, double secondsIntoRun);
    // Whether answers count in the figures (requests, latencies); errors and the invariants count always.
    void SetTiming(bool on) { timing_ = on; }
    void CoinsAcknowledged(std::int64_t coins) { coinsAcknowledged_ += coins; }
    void CoinsStored(std::int64_t coins) { coinsStored_ += coins; }
    void OrderPaid(const std::string& orderId) { paid_.insert(orderId); }
    // An installation credits an order it got from a claim; it credits each order once by itself, so a
    // second credit of one order means two installations were handed it.
    void Credited(const std::string& orderId) { ++credits_[orderId]; }
    bool Paid(const std::string& orderId) const { return paid_.count(orderId) > 0; }
    bool IsCredited(const std::string& orderId) const { return credits_.count(orderId) > 0; }

    std::int64_t requests() const { return requests_; }
    std::int64_t errors() const { return errors_; }
    double longestMs() const { return longestMs_; }
    std::int64_t CreditedTwice() const;
    // The invariants: every acknowledged coin stored, every paid order credited, none credited twice.
    bool Holds() const;
    std::string FinalLine(int players, double seconds) const;
    // One line for each second of the run in which a request failed: what the players saw during a fault.
    std::vector<std::string> SecondsWithErrors() const;

  private:
    double Percentile(double fraction) const;

    bool timing_ = true;
    std::int64_t requests_ = 0;
    std::int64_t errors_ = 0;
    double longestMs_ = 0;
    mutable std::vector<double> latencies_;
    std::int64_t coinsAcknowledged_ = 0;
    std::int64_t coinsStored_ = 0;
    std::set<std::string> paid_;
    std::map<std::string, int> credits_;
    struct Second {
        std::int64_t requests = 0;
        std::int64_t errors = 0;
        double longestMs = 0;
    };
    std::map<int, Second> seconds_;
};

}  // namespace load
