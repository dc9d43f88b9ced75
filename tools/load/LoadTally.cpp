#include "LoadTally.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace load {

void LoadTally::Answered(double milliseconds, bool failed, double secondsIntoRun) {
    if (failed) ++errors_;
    if (timing_) {
        ++requests_;
        latencies_.push_back(milliseconds);
    }
    Second& second = seconds_[static_cast<int>(secondsIntoRun)];
    ++second.requests;
    if (failed) ++second.errors;
    second.longestMs = std::max(second.longestMs, milliseconds);
    longestMs_ = std::max(longestMs_, milliseconds);
}

double LoadTally::Percentile(double fraction) const {
    if (latencies_.empty()) return 0;
    auto at = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(latencies_.size()))) - 1;
    at = std::min(at, latencies_.size() - 1);
    std::nth_element(latencies_.begin(), latencies_.begin() + static_cast<std::ptrdiff_t>(at),
                     latencies_.end());
    return latencies_[at];
}

std::int64_t LoadTally::CreditedTwice() const {
    return std::count_if(credits_.begin(), credits_.end(),
                         [](const auto& entry) { return entry.second > 1; });
}

bool LoadTally::Holds() const {
    return coinsAcknowledged_ == coinsStored_ && paid_.size() == credits_.size() && CreditedTwice() == 0 &&
           std::all_of(credits_.begin(), credits_.end(),
                       [this](const auto& entry) { return Paid(entry.first); });
}

std::vector<std::string> LoadTally::SecondsWithErrors() const {
    std::vector<std::string> lines;
    for (const auto& [at, second] : seconds_) {
        if (second.errors == 0) continue;
        char line[160];
        std::snprintf(
            line, sizeof line, "load: at %d s: %lld requests answered, %lld failed, longest wait %.0f ms", at,
            static_cast<long long>(second.requests), static_cast<long long>(second.errors), second.longestMs);
        lines.push_back(line);
    }
    return lines;
}

std::string LoadTally::FinalLine(int players, double seconds) const {
    char line[512];
    const double rate = seconds > 0 ? static_cast<double>(requests_) / seconds : 0;
    std::snprintf(
        line, sizeof line,
        "load: %d players, %lld requests in %.1f s (%.1f req/s), p50 %.1f ms, p99 %.1f ms, errors %lld; "
        "coins acknowledged %lld stored %lld, orders paid %zu credited %zu, credited twice %lld",
        players, static_cast<long long>(requests_), seconds, rate, Percentile(0.50), Percentile(0.99),
        static_cast<long long>(errors_), static_cast<long long>(coinsAcknowledged_),
        static_cast<long long>(coinsStored_), paid_.size(), credits_.size(),
        static_cast<long long>(CreditedTwice()));
    return line;
}

}  // namespace load
