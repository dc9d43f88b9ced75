/*
 * Keeps process-wide facts about the running program and turns a request to open an address into
 * an xdg-open process. The setters and getters share one state object. A loop that polls
 * QuitRequested() ends for a quit and for a restart alike, and ExecRestart() then replaces the
 * process using the arguments that SetCommandLine() recorded earlier. OpenURL() filters an address
 * before it reaches the replacement opener or xdg-open.
 */
#include "engine/platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/NetworkMonitor.h"

extern char** environ;

namespace engine {
namespace {

// The mutex covers replacing and copying the vector; the other fields are separate atomics, so no
// two of them change as one step.
struct ApplicationState {
    std::mutex mutex;
    std::vector<std::string> commandLine;
    std::atomic<RuntimePlatform> platform{RuntimePlatform::Desktop};
    std::atomic<bool> quit{false};
    std::atomic<bool> restart{false};
    std::atomic<Application::UrlOpener> opener{nullptr};
};

ApplicationState& State() {
    // Built on the first call, and the language makes that thread-safe, so callers do not depend
    // on the order of static construction.
    static ApplicationState state;
    return state;
}

// The scheme of an address ("https" of "https://…"), lower-cased; empty when it has none.
std::string SchemeOf(std::string_view url) {
    size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        bool allowed = std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
        if (!allowed) return {};
        scheme += static_cast<char>(std::tolower(c));
    }
    return scheme;
}

bool HasControlCharacter(std::string_view url) {
    return std::any_of(url.begin(), url.end(), [](char c) {
        // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and
        // would pass for control characters.
        return static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) == 0x7f;
    });
}

// Starts xdg-open with the address as its only argument; a helper thread reaps it when it ends.
bool SpawnXdgOpen(const std::string& url) {
    std::string program = "xdg-open";
    std::array<char*, 3> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = 0;
    // posix_spawnp returns the error number instead of setting errno, so the reason below is built
    // from result.
    int result = ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (result != 0) {
        std::string reason = result == ENOENT ? "xdg-open is not installed" : std::strerror(result);
        Log::Error("Application: cannot open " + url + ": " + reason + "; nothing was opened");
        return false;
    }
    // The thread outlives this call, so it captures the process id by value. Without the waitpid
    // the ended child would stay a zombie; a wait interrupted by a signal is repeated.
    std::thread([child] {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace

void Application::SetCommandLine(std::vector<std::string> argv) {
    ApplicationState& state = State();
    std::lock_guard lock(state.mutex);
    state.commandLine = std::move(argv);
}

const std::vector<std::string>& Application::CommandLine() {
    return State().commandLine;
}

RuntimePlatform Application::platform() {
    return State().platform.load();
}
void Application::SetPlatform(RuntimePlatform platform) {
    State().platform = platform;
}

// Names match exactly, in lower case; for an unknown name `out` keeps its old value.
bool Application::ParsePlatform(std::string_view name, RuntimePlatform& out) {
    if (name == "desktop") {
        out = RuntimePlatform::Desktop;
    } else if (name == "android") {
        out = RuntimePlatform::Android;
    } else if (name == "iphone") {
        out = RuntimePlatform::IPhone;
    } else {
        return false;
    }
    return true;
}

bool Application::isMobilePlatform() {
    // Tests for "not desktop", so a platform added to the enum counts as mobile unless this
    // changes.
    return platform() != RuntimePlatform::Desktop;
}

void Application::Quit() {
    State().quit = true;
}
bool Application::QuitRequested() {
    return State().quit || State().restart;
}

void Application::Restart() {
    State().restart = true;
}
bool Application::RestartRequested() {
    return State().restart;
}

void Application::ExecRestart() {
    std::vector<std::string> commandLine;
    {
        ApplicationState& state = State();
        std::lock_guard lock(state.mutex);
        // Works on a copy, because execv needs writable char pointers and the lock should not be
        // held across the exec.
        commandLine = state.commandLine;
    }
    if (commandLine.empty()) {
        Log::Error(
            "Application: cannot restart: the command line was never recorded; the program ends instead");
        return;
    }
    std::vector<char*> argv;
    for (std::string& argument : commandLine) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // A successful exec discards this process's memory, unwritten stdio buffers included, so they
    // are flushed first.
    std::fflush(nullptr);
    ::execv("/proc/self/exe", argv.data());
    Log::Error(std::string("Application: cannot restart: ") + std::strerror(errno) +
               "; the program ends instead");
}

void Application::ClearRequests() {
    State().quit = false;
    State().restart = false;
}

NetworkReachability Application::internetReachability() {
    return NetworkMonitor::DeviceHasNetwork() ? NetworkReachability::ReachableViaLocalAreaNetwork
                                              : NetworkReachability::NotReachable;
}

void Application::SetOffline(bool offline) {
    NetworkMonitor::SetOffline(offline);
}

bool Application::OpenURL(std::string_view url) {
    std::string address(url);
    // Comes before the scheme check, whose error line quotes the address; this one leaves it out,
    // so control bytes do not reach the log.
    if (HasControlCharacter(url)) {
        Log::Error("Application: refused to open an address with control characters; nothing was opened");
        return false;
    }
    static constexpr std::array<std::string_view, 4> kAllowed{"http", "https", "mailto", "market"};
    std::string scheme = SchemeOf(url);
    if (std::find(kAllowed.begin(), kAllowed.end(), scheme) == kAllowed.end()) {
        Log::Error("Application: refused to open \"" + address +
                   "\": only http, https, mailto and market addresses are opened; nothing was opened");
        return false;
    }
    // Loaded once, so the null test and the call see the same pointer even if SetUrlOpener() runs
    // in between.
    UrlOpener opener = State().opener.load();
    return opener != nullptr ? opener(address) : SpawnXdgOpen(address);
}

void Application::SetUrlOpener(UrlOpener opener) {
    State().opener = opener;
}

std::string Application::version() {
    return "1.0.0";
}

}  // namespace engine
