#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/NetworkMonitor.h"

namespace engine {
namespace {

using Interface = NetworkMonitor::Interface;

const Interface kLoopback{"lo", true, true, "127.0.0.1"};
const Interface kLoopback6{"lo", true, true, "::1"};
const Interface kWired{"eth0", true, false, "192.0.2.2"};

// A device whose interfaces the test sets; the system's list comes back when it ends.
class StandInInterfaces {
  public:
    explicit StandInInterfaces(std::vector<Interface> interfaces) : interfaces_(std::move(interfaces)) {
        NetworkMonitor::SetInterfaceSource([this] { return interfaces_; });
    }
    ~StandInInterfaces() {
        NetworkMonitor::SetInterfaceSource({});
        NetworkMonitor::SetOffline(false);
    }

  private:
    std::vector<Interface> interfaces_;
};

TEST(NetworkMonitor, OnlyAnInterfaceThatIsUpAndReachesPastItsLinkCountsAsANetwork) {
    struct Case {
        const char* what;
        std::vector<Interface> interfaces;
        bool network;
    } cases[] = {
        {"loopback only", {kLoopback, kLoopback6}, false},
        {"a wired address", {kLoopback, kWired}, true},
        {"the wired interface is down", {kLoopback, {"eth0", false, false, "192.0.2.2"}}, false},
        {"a self-assigned IPv4 address", {{"eth0", true, false, "169.254.10.3"}}, false},
        {"a link-local IPv6 address only", {{"wlan0", true, false, "fe80::1"}}, false},
        {"a global IPv6 address", {{"wlan0", true, false, "2001:db8::5"}}, true},
        {"an interface without an address", {{"eth0", true, false, ""}}, false},
        {"a loopback address on another interface name", {{"dummy0", true, false, "127.0.0.2"}}, false},
        {"no interfaces at all", {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NetworkMonitor::HasOutsideNetwork(c.interfaces), c.network) << c.what;
}

TEST(NetworkMonitor, HostsOfAddressesAndWhichAreLoopback) {
    struct Case {
        const char* url;
        const char* host;
        bool loopback;
    } cases[] = {
        {"http://127.0.0.1:18480/pay", "127.0.0.1", true},
        {"https://user:secret@api.volkaran.example/v1?x=1", "api.volkaran.example", false},
        {"http://[::1]:8080/", "[::1]", true},
        {"http://LOCALHOST/", "LOCALHOST", true},
        {"https://127.example.com/", "127.example.com", false},
        {"http://[2001:db8::1]/", "[2001:db8::1]", false},
        {"no address", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NetworkMonitor::HostOf(c.url), c.host) << c.url;
        EXPECT_EQ(NetworkMonitor::IsLoopbackHost(NetworkMonitor::HostOf(c.url)), c.loopback) << c.url;
    }
    EXPECT_TRUE(NetworkMonitor::IsLoopbackHost("::1"));
    EXPECT_TRUE(NetworkMonitor::IsLoopbackHost("127.255.0.9"));
}

// A lost network stops requests to the outside, but a service on this machine is still reached; a device
// told it is offline reaches nothing.
TEST(NetworkMonitor, ALostNetworkStillReachesThisMachineAndOfflineReachesNothing) {
    LogCapture log;
    StandInInterfaces device({kLoopback});
    EXPECT_FALSE(NetworkMonitor::DeviceHasNetwork());
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    EXPECT_TRUE(NetworkMonitor::CanReach("http://127.0.0.1:18480/login"));
    EXPECT_FALSE(NetworkMonitor::CanReach("https://api.volkaran.example/login"));
    EXPECT_TRUE(log.Contains("network: the device has no network")) << log.Text();

    NetworkMonitor::SetOffline(true);
    EXPECT_FALSE(NetworkMonitor::CanReach("http://127.0.0.1:18480/login"));
    EXPECT_FALSE(NetworkMonitor::CanReachHost("localhost"));
}

TEST(NetworkMonitor, AChangeOfTheInterfacesIsSeenWithinASecondAndLoggedOnce) {
    std::vector<Interface> interfaces{kLoopback, kWired};
    NetworkMonitor::SetInterfaceSource([&interfaces] { return interfaces; });
    LogCapture log;
    EXPECT_TRUE(NetworkMonitor::CanReach("https://api.volkaran.example/"));
    interfaces = {kLoopback};
    // Read again at most once a second: the lost network shows within that.
    bool lost = false;
    for (int i = 0; i < 30 && !lost; ++i) {
        lost = !NetworkMonitor::DeviceHasNetwork();
        if (!lost) ::usleep(100 * 1000);
    }
    EXPECT_TRUE(lost);
    for (int i = 0; i < 3; ++i) NetworkMonitor::DeviceHasNetwork();
    const std::string text = log.Text();
    const std::string line = "network: the device has lost its network";
    ASSERT_NE(text.find(line), std::string::npos) << text;
    EXPECT_EQ(text.find(line, text.find(line) + 1), std::string::npos) << "logged once: " << text;
    NetworkMonitor::SetInterfaceSource({});
}

}  // namespace
}  // namespace engine
