#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class RuntimePlatform { Desktop, Android, IPhone };
enum class NetworkReachability { NotReachable, ReachableViaLocalAreaNetwork };

// What the running program is and what it may ask of its host: platform, quit, restart, opening addresses.
class Application {
  public:
    // Remembers the command line so a restart can re-execute the program with the same arguments.
    static void SetCommandLine(std::vector<std::string> argv);
    static const std::vector<std::string>& CommandLine();

    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);
    static bool ParsePlatform(std::string_view name, RuntimePlatform& out);
    static bool isMobilePlatform();

    // Ends the main loop cleanly at the end of the current frame.
    static void Quit();
    static bool QuitRequested();
    // Ends the main loop and re-executes the program with its arguments once it has shut down.
    static void Restart();
    static bool RestartRequested();
    // Re-executes the program; only returns when exec fails (the failure is logged).
    static void ExecRestart();
    static void ClearRequests();

    // The device's own network (NetworkMonitor): whether a request to an outside address could leave.
    static NetworkReachability internetReachability();
    // Makes the device report no network at all, loopback included (--offline).
    static void SetOffline(bool offline);

    // Opens an http, https, mailto or market address with xdg-open (one argument, never a shell).
    // Anything else is refused with a logged error; answers whether the opener was started.
    static bool OpenURL(std::string_view url);
    // Tests replace the opener to see what would be opened; an empty function restores xdg-open.
    using UrlOpener = bool (*)(const std::string& url);
    static void SetUrlOpener(UrlOpener opener);

    static std::string version();
};

}  // namespace engine
