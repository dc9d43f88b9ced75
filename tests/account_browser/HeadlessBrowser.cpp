/*
 * Starts a headless Chromium and controls one page of it through the DevTools protocol over a pair
 * of pipes. The constructor spawns the process, opens a page and attaches to it, which yields the
 * session id that page commands need. Call sends a command and waits for the answer with the same
 * id, using Send and Receive, which handle messages ended by a null byte. Evaluate, WaitFor and
 * Navigate build on Call. Failures during startup are kept in error_, later ones come back as an
 * empty optional or false.
 */
#include "HeadlessBrowser.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

extern char** environ;

namespace account_browser {
namespace {

using Clock = std::chrono::steady_clock;

// Never negative, because poll takes a negative timeout as waiting without end.
int MillisecondsLeft(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

// Returns the first of the known paths that may be executed, or an empty string, which the
// constructor reports as an error.
std::string HeadlessBrowser::Find() {
    for (const char* path : {"/usr/bin/chromium", "/usr/lib/chromium/chromium", "/usr/bin/chromium-browser"})
        if (::access(path, X_OK) == 0) return path;
    return "";
}

HeadlessBrowser::HeadlessBrowser() {
    const std::string binary = Find();
    if (binary.empty()) {
        error_ = "chromium is not installed";
        return;
    }
    std::vector<std::string> args = {binary,
                                     "--headless",
                                     "--disable-gpu",
                                     "--disable-quic",
                                     "--no-first-run",
                                     "--disable-background-networking",
                                     "--disable-component-update",
                                     "--disable-sync",
                                     "--disable-dev-shm-usage",
                                     "--remote-debugging-pipe",
                                     "--user-data-dir=" + profile_.path()};
    // The sandbox needs user namespaces that root does not get; an ordinary user keeps it.
    if (::geteuid() == 0) args.push_back("--no-sandbox");
    args.push_back("about:blank");
    // Pointers are taken only after the last push_back to args, since growing that vector could
    // move the strings. The list must end with a null pointer.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    // Named from the browser's side: it reads from in[0] and writes to out[1]. This process closes
    // those two after the spawn, so the end of the browser shows as end of input in Receive.
    int in[2], out[2];
    // O_CLOEXEC keeps the original descriptors out of the browser; the copies made on 3 and 4 do
    // not carry the flag and stay open there.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) {
        error_ = "pipe failed";
        return;
    }
    const std::string log = profile_.path() + "/browser.log";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The browser reads commands on descriptor 3 and writes answers and events on descriptor 4.
    posix_spawn_file_actions_adddup2(&actions, in[0], 3);
    posix_spawn_file_actions_adddup2(&actions, out[1], 4);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // posix_spawn returns an error number instead of setting errno, so zero means success.
    int spawned = ::posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    toBrowser_ = in[1];
    fromBrowser_ = out[0];
    if (spawned != 0) {
        // The pid is not defined after a failed spawn; -1 makes Call and the destructor leave it
        // alone.
        pid_ = -1;
        error_ = "cannot start " + binary;
        return;
    }

    // Sent without a session, as none exists yet. The time is generous because this first answer
    // also waits for the browser to start.
    auto target = Call("Target.createTarget", {{"url", "about:blank"}}, false, 30);
    if (!target || !target->contains("targetId")) {
        error_ = "the browser did not open a page";
        return;
    }
    // In flat mode page commands travel over the same pipe and carry the session id at top level,
    // where Call puts it.
    auto session =
        Call("Target.attachToTarget", {{"targetId", (*target)["targetId"]}, {"flatten", true}}, false, 15);
    if (!session || !session->contains("sessionId")) {
        error_ = "the browser did not attach to its page";
        return;
    }
    sessionId_ = (*session)["sessionId"].get<std::string>();
}

// Closes the pipes and asks the process to end, then checks 50 times at 100 ms, about 5 s, before
// it is killed. Both ways reap the child, so no zombie is left, and the process is gone before
// profile_ is destroyed.
HeadlessBrowser::~HeadlessBrowser() {
    if (toBrowser_ >= 0) ::close(toBrowser_);
    if (fromBrowser_ >= 0) ::close(fromBrowser_);
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
}

// The null byte marks the end of a message. A write may take only part of the text, so the loop
// goes on from where the last one stopped.
bool HeadlessBrowser::Send(const nlohmann::json& message) {
    std::string text = message.dump();
    text.push_back('\0');
    size_t sent = 0;
    while (sent < text.size()) {
        ssize_t n = ::write(toBrowser_, text.data() + sent, text.size() - sent);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// Returns the next whole message, or nothing on timeout, error or end of input. Buffered messages
// are served before the clock is looked at. If one read brings two messages and half of a third,
// the first is returned now, the second on the next call, and the half stays in pending_ until its
// rest arrives.
std::optional<nlohmann::json> HeadlessBrowser::Receive(double seconds) {
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (;;) {
        if (size_t end = pending_.find('\0'); end != std::string::npos) {
            std::string message = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            // Parsing without exceptions: a malformed message is dropped and the search goes on
            // with the next.
            auto parsed = nlohmann::json::parse(message, nullptr, false);
            if (!parsed.is_discarded()) return parsed;
            continue;
        }
        pollfd p{fromBrowser_, POLLIN, 0};
        if (::poll(&p, 1, MillisecondsLeft(deadline)) <= 0) return std::nullopt;
        char buffer[65536];
        ssize_t n = ::read(fromBrowser_, buffer, sizeof buffer);
        if (n <= 0) return std::nullopt;
        pending_.append(buffer, static_cast<size_t>(n));
    }
}

// Returns the result of the command, or nothing if it could not be sent, timed out or was answered
// with an error. A command with no result gives an empty object, so success can still be told from
// failure.
std::optional<nlohmann::json> HeadlessBrowser::Call(const std::string& method, nlohmann::json params,
                                                    bool inPage, double seconds) {
    if (pid_ <= 0 || (inPage && sessionId_.empty())) return std::nullopt;
    const int id = nextId_++;
    nlohmann::json message = {{"id", id}, {"method", method}, {"params", std::move(params)}};
    if (inPage) message["sessionId"] = sessionId_;
    if (!Send(message)) return std::nullopt;
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (Clock::now() < deadline) {
        // Only the time left is passed on, so a stream of unrelated events cannot stretch the wait
        // beyond the deadline.
        auto answer = Receive(std::chrono::duration<double>(deadline - Clock::now()).count());
        if (!answer) return std::nullopt;
        // Events and answers to other calls pass by.
        if (!answer->contains("id") || (*answer)["id"] != id) continue;
        if (answer->contains("error")) return std::nullopt;
        return answer->value("result", nlohmann::json::object());
    }
    return std::nullopt;
}

// Gives the value of the expression as JSON, and nothing if the script threw. An expression
// without a value, such as undefined, gives JSON null, which is not the same as an empty optional.
std::optional<nlohmann::json> HeadlessBrowser::Evaluate(const std::string& expression, double seconds) {
    auto result =
        Call("Runtime.evaluate", {{"expression", expression}, {"returnByValue", true}}, true, seconds);
    if (!result || result->contains("exceptionDetails") || !result->contains("result")) return std::nullopt;
    return (*result)["result"].value("value", nlohmann::json());
}

bool HeadlessBrowser::Navigate(const std::string& url, double seconds) {
    if (!Call("Page.navigate", {{"url", url}}, true, seconds)) return false;
    // The answer to the command does not mean the page has loaded, and the blank start page
    // already counts as complete, so the address is checked too. This wait gets the full time
    // again, so the whole call can take up to about twice the given seconds.
    return WaitFor("document.readyState === 'complete' && location.href !== 'about:blank'", seconds);
}

// Only a real boolean true ends the wait; a truthy value such as 1 does not. A failed evaluation,
// for instance while the page is being replaced, is simply tried again after 50 ms.
bool HeadlessBrowser::WaitFor(const std::string& expression, double seconds) {
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (Clock::now() < deadline) {
        // An evaluation begun just before the deadline may still use its own 5 s, so the call can
        // end that much late.
        auto value = Evaluate(expression, 5);
        if (value && value->is_boolean() && value->get<bool>()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

}  // namespace account_browser
