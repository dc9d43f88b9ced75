#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/NetworkMonitor.h"
#include "engine/platform/ScopedEnv.h"
#include "engine/platform/TempFolder.h"

namespace engine {
namespace {

using testing::ScopedEnv;
using testing::TempFolder;

std::vector<std::string> opened;

bool RecordOpened(const std::string& url) {
    opened.push_back(url);
    return true;
}

class ApplicationTest : public ::testing::Test {
  protected:
    void SetUp() override { opened.clear(); }
    void TearDown() override {
        Application::SetUrlOpener(nullptr);
        Application::SetPlatform(RuntimePlatform::Desktop);
        Application::SetOffline(false);
        Application::ClearRequests();
    }
};

TEST_F(ApplicationTest, PlatformNamesOfTheCommandLine) {
    struct Case {
        const char* name;
        bool known;
        RuntimePlatform platform;
        bool mobile;
    };
    const Case cases[] = {{"desktop", true, RuntimePlatform::Desktop, false},
                          {"android", true, RuntimePlatform::Android, true},
                          {"iphone", true, RuntimePlatform::IPhone, true},
                          {"Android", false, RuntimePlatform::Desktop, false},
                          {"", false, RuntimePlatform::Desktop, false},
                          {"ios", false, RuntimePlatform::Desktop, false}};
    for (const Case& c : cases) {
        RuntimePlatform parsed = RuntimePlatform::Desktop;
        EXPECT_EQ(Application::ParsePlatform(c.name, parsed), c.known) << c.name;
        if (!c.known) continue;
        Application::SetPlatform(parsed);
        EXPECT_EQ(Application::platform(), c.platform) << c.name;
        EXPECT_EQ(Application::isMobilePlatform(), c.mobile) << c.name;
    }
}

TEST_F(ApplicationTest, OpensOnlyTheSchemesTheGameUses) {
    Application::SetUrlOpener(RecordOpened);
    const std::vector<std::string> allowed = {"https://pay.example.com/page?order=1&user=a%20b",
                                              "http://example.com", "mailto:studio@example.com",
                                              "market://details?id=com.example.game", "HTTPS://EXAMPLE.COM/"};
    const std::vector<std::string> refused = {"file:///etc/passwd",
                                              "javascript:alert(1)",
                                              "ftp://example.com/x",
                                              "intent://scan/#Intent;end",
                                              "--help",
                                              "",
                                              "example.com/page",
                                              " https://example.com",
                                              "https://example.com/\n--new-window"};
    for (const std::string& url : allowed) EXPECT_TRUE(Application::OpenURL(url)) << url;
    EXPECT_EQ(opened, allowed);

    opened.clear();
    for (const std::string& url : refused) {
        LogCapture log;
        EXPECT_FALSE(Application::OpenURL(url)) << url;
        EXPECT_EQ(log.Count("[error] Application: refused to open"), 1) << url << "\n" << log.Text();
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(ApplicationTest, XdgOpenGetsTheAddressAsItsOnlyArgument) {
    TempFolder bin;
    const std::string report = bin.File("opened.txt");
    ASSERT_TRUE(Files::WriteAtomic(bin.File("xdg-open"),
                                   "#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > \"$OPENED.part\"\n"
                                   "exec /bin/mv \"$OPENED.part\" \"$OPENED\"\n"));
    std::filesystem::permissions(bin.File("xdg-open"), std::filesystem::perms::owner_all);
    ScopedEnv path("PATH", bin.path().c_str());
    ScopedEnv target("OPENED", report.c_str());

    // Characters a shell would act on must reach the opener untouched.
    const std::string url = "https://example.com/a b?x=$(touch " + bin.File("pwned") + ")&y=`id`;z='1'";
    ASSERT_TRUE(Application::OpenURL(url));
    std::optional<std::string> seen;
    for (int i = 0; i < 500 && !(seen = Files::ReadAll(report)); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(seen.has_value()) << "xdg-open did not run";
    EXPECT_EQ(*seen, "1\n" + url);
    EXPECT_FALSE(Files::Exists(bin.File("pwned")));
}

TEST_F(ApplicationTest, AMissingXdgOpenIsReportedAndAnsweredFalse) {
    TempFolder empty;
    ScopedEnv path("PATH", empty.path().c_str());
    LogCapture log;
    EXPECT_FALSE(Application::OpenURL("https://example.com/"));
    EXPECT_TRUE(
        log.Contains("[error] Application: cannot open https://example.com/: xdg-open is not installed"))
        << log.Text();
}

TEST_F(ApplicationTest, QuitAndRestartAreRequestsTheLoopReads) {
    EXPECT_FALSE(Application::QuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_FALSE(Application::RestartRequested());
    Application::ClearRequests();
    Application::Restart();
    EXPECT_TRUE(Application::QuitRequested()) << "a restart ends the main loop first";
    EXPECT_TRUE(Application::RestartRequested());
    Application::ClearRequests();
    EXPECT_FALSE(Application::QuitRequested());
}

TEST_F(ApplicationTest, RestartReExecutesTheProgramWithItsArguments) {
    int output[2];
    ASSERT_EQ(::pipe(output), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(output[1], STDOUT_FILENO);
        ::close(output[0]);
        // This test binary, started again, lists the tests the filter names and ends.
        Application::SetCommandLine(
            {"restarted", "--gtest_list_tests", "--gtest_filter=ApplicationTest.Restart*"});
        Application::ExecRestart();
        ::_exit(3);
    }
    ::close(output[1]);
    std::string printed;
    char buffer[4096];
    for (ssize_t got; (got = ::read(output[0], buffer, sizeof buffer)) > 0;) printed.append(buffer, got);
    ::close(output[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(printed.find("RestartReExecutesTheProgramWithItsArguments"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("QuitAndRestart"), std::string::npos) << "the filter argument was lost\n"
                                                                 << printed;
}

TEST_F(ApplicationTest, RestartWithoutACommandLineSaysSoAndReturns) {
    std::vector<std::string> kept = Application::CommandLine();
    Application::SetCommandLine({});
    LogCapture log;
    Application::ExecRestart();
    EXPECT_TRUE(log.Contains("[error] Application: cannot restart")) << log.Text();
    Application::SetCommandLine(kept);
}

TEST_F(ApplicationTest, OfflineReportsNoNetworkWhateverTheInterfacesSay) {
    NetworkMonitor::SetInterfaceSource([] {
        return std::vector<NetworkMonitor::Interface>{{"eth0", true, false, "192.0.2.2"}};
    });
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    Application::SetOffline(true);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    NetworkMonitor::SetInterfaceSource({});
}

}  // namespace
}  // namespace engine
