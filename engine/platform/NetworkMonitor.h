#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Whether this device has a network, read from its interfaces, and whether an address can be reached now.
// A loopback address is reached without any network, so a deployment on this machine keeps working when
// the outside network goes; only a device told it is offline (--offline) reaches nothing at all.
class NetworkMonitor {
  public:
    // One address of one network interface, as the system lists it.
    struct Interface {
        std::string name;
        bool up = false;  // up and running
        bool loopback = false;
        std::string address;  // numeric IPv4 or IPv6; empty for an interface without one
    };
    using InterfaceSource = std::function<std::vector<Interface>()>;

    // True when an interface that is up, not loopback, has an address that reaches past its own link:
    // IPv4 outside 169.254.0.0/16, IPv6 that is not link-local.
    static bool HasOutsideNetwork(const std::vector<Interface>& interfaces);

    // The device's network: false when told it is offline, else from the interfaces, read again at most
    // once a second. A change is logged once.
    static bool DeviceHasNetwork();
    // Whether a request to `host` (or to the host of `url`) could leave now.
    static bool CanReachHost(std::string_view host);
    static bool CanReach(std::string_view url);
    // The same answer for a host already known to be loopback or not.
    static bool Reaches(bool loopbackHost);

    static void SetOffline(bool offline);
    // Tests stand in for the system's interface list; an empty function restores it.
    static void SetInterfaceSource(InterfaceSource source);

    // 127.0.0.0/8, localhost, ::1 (bare or in brackets).
    static bool IsLoopbackHost(std::string_view host);
    // The host of "scheme://user@host:port/path": no user, port or brackets' content changed; empty when
    // the address has no "://".
    static std::string HostOf(std::string_view url);

  private:
    // The system's list; nothing when it cannot be read.
    static std::optional<std::vector<Interface>> SystemInterfaces();
};

}  // namespace engine
