/*
 * Judges whether a request could leave the device now from the addresses on its network
 * interfaces. CanReach takes the host out of an address, CanReachHost asks whether it is loopback,
 * and Reaches combines that with DeviceHasNetwork, which reuses one reading of the interfaces for
 * a second. That reading is guarded by a mutex; the offline flag is atomic, is looked at first and
 * overrides the rest.
 */
#include "engine/platform/NetworkMonitor.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <mutex>
#include <optional>

#include "engine/core/Log.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

struct MonitorState {
    std::mutex mutex;
    std::atomic<bool> offline{false};
    NetworkMonitor::InterfaceSource source;
    bool known = false;  // whether `hasNetwork` has been read yet
    bool hasNetwork = true;
    Clock::time_point readAt;
};

MonitorState& State() {
    static MonitorState state;
    return state;
}

// How long one reading of the interface list stands: a request burst reads it once, and a lost network is
// seen within a second.
constexpr auto kReadInterval = std::chrono::seconds(1);

bool ReachesPastItsLink(const std::string& address) {
    in_addr v4;
    if (inet_pton(AF_INET, address.c_str(), &v4) == 1) {
        const uint32_t host = ntohl(v4.s_addr);
        return (host >> 24) != 127 && (host >> 16) != ((169u << 8) | 254u);
    }
    in6_addr v6;
    if (inet_pton(AF_INET6, address.c_str(), &v6) == 1)
        return !IN6_IS_ADDR_LOOPBACK(&v6) && !IN6_IS_ADDR_LINKLOCAL(&v6) && !IN6_IS_ADDR_UNSPECIFIED(&v6);
    return false;
}

// Other address families, such as the link-layer entries Linux lists, give an empty text and so
// never count as a network.
std::string Numeric(const sockaddr* address) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address->sa_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text);
    else if (address->sa_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text, sizeof text);
    return text;
}

}  // namespace

bool NetworkMonitor::HasOutsideNetwork(const std::vector<Interface>& interfaces) {
    return std::any_of(interfaces.begin(), interfaces.end(), [](const Interface& i) {
        return i.up && !i.loopback && ReachesPastItsLink(i.address);
    });
}

std::optional<std::vector<NetworkMonitor::Interface>> NetworkMonitor::SystemInterfaces() {
    std::vector<Interface> list;
    ifaddrs* all = nullptr;
    if (getifaddrs(&all) != 0) return std::nullopt;
    for (const ifaddrs* i = all; i != nullptr; i = i->ifa_next) {
        if (i->ifa_addr == nullptr) continue;
        const bool up = (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING);
        // Name and address are copied into strings here, before the system's list is freed. An
        // interface with several addresses gets one entry for each.
        list.push_back(Interface{i->ifa_name, up, (i->ifa_flags & IFF_LOOPBACK) != 0, Numeric(i->ifa_addr)});
    }
    freeifaddrs(all);
    return list;
}

bool NetworkMonitor::DeviceHasNetwork() {
    MonitorState& state = State();
    if (state.offline) return false;
    std::lock_guard<std::mutex> lock(state.mutex);
    const Clock::time_point now = Clock::now();
    // `known` is needed because `hasNetwork` starts as true without having been read. A reading
    // taken at 10.0 s answers until just before 11.0 s.
    if (state.known && now - state.readAt < kReadInterval) return state.hasNetwork;
    // The source runs while the mutex is held, so it must not call DeviceHasNetwork or
    // SetInterfaceSource.
    std::optional<std::vector<Interface>> interfaces =
        state.source ? std::optional(state.source()) : SystemInterfaces();
    // Without the list nothing says the network is gone: requests go out and fail on their own.
    if (!interfaces)
        Log::Warning("network: cannot list the network interfaces; the network is taken to be there");
    // A list that can't be read counts as a network, but an empty list counts as none.
    const bool hasNetwork = !interfaces || HasOutsideNetwork(*interfaces);
    if (state.known && hasNetwork != state.hasNetwork)
        Log::Info(hasNetwork ? "network: the device has a network again"
                             : "network: the device has lost its network; only services on this machine are "
                               "reached until it returns");
    else if (!state.known && !hasNetwork)
        Log::Info("network: the device has no network; only services on this machine are reached");
    state.known = true;
    state.hasNetwork = hasNetwork;
    state.readAt = now;
    return hasNetwork;
}

bool NetworkMonitor::Reaches(bool loopbackHost) {
    // Checked before the loopback case, because a device told it is offline must not reach even
    // itself. A loopback host then skips reading the interfaces.
    if (State().offline) return false;
    return loopbackHost || DeviceHasNetwork();
}

bool NetworkMonitor::CanReachHost(std::string_view host) {
    return Reaches(IsLoopbackHost(host));
}

bool NetworkMonitor::CanReach(std::string_view url) {
    // Without "://" the host is empty and not loopback, so the device's network decides.
    return CanReachHost(HostOf(url));
}

void NetworkMonitor::SetOffline(bool offline) {
    State().offline = offline;
}

void NetworkMonitor::SetInterfaceSource(InterfaceSource source) {
    MonitorState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.source = std::move(source);
    state.known = false;  // the next question reads the new source
}

bool NetworkMonitor::IsLoopbackHost(std::string_view host) {
    std::string name(host);
    if (name.size() > 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name == "localhost") return true;
    in_addr v4;
    if (inet_pton(AF_INET, name.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6;
    return inet_pton(AF_INET6, name.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

std::string NetworkMonitor::HostOf(std::string_view url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string_view::npos) return {};
    std::string_view rest = url.substr(scheme + 3);
    // The path is cut off first, so an "@" or ":" inside it is not taken for a user or port.
    rest = rest.substr(0, rest.find_first_of("/?#"));
    const size_t user = rest.rfind('@');
    if (user != std::string_view::npos) rest = rest.substr(user + 1);
    if (!rest.empty() && rest.front() == '[') return std::string(rest.substr(0, rest.find(']') + 1));
    return std::string(rest.substr(0, rest.find(':')));
}

}  // namespace engine
