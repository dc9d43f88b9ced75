/*
 * Starts the server binary as a child process and learns its port from the first line it prints to
 * a pipe. The constructor does not throw when the spawn or the start-up line fails: it leaves the
 * port at 0 and puts the reason in the error text, so callers check the port first. The child's
 * error output goes to a log file, which is quoted when that first line is not the expected one.
 * The destructor stops and reaps the child.
 */
#include "ServerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

extern char** environ;

namespace account_e2e {
namespace {

constexpr const char* kBinary = VOLKARAN_BINARY_DIR "/volkaran-server";
constexpr const char* kReady = "listening on 127.0.0.1:";

// Reads the server's first line from `fd`, waiting at most `seconds`.
std::string ReadFirstLine(int fd, double seconds) {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (line.find('\n') == std::string::npos) {
        // The time left is worked out again on each pass, so output that trickles in without a
        // newline cannot stretch the wait beyond the deadline.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        char buffer[256];
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        line.append(buffer, static_cast<size_t>(n));
    }
    // After a time-out or end of file there is no newline, and substr then returns whatever was
    // read, possibly nothing.
    return line.substr(0, line.find('\n'));
}

}  // namespace

ServerProcess::ServerProcess(const std::string& folder, std::vector<std::string> extraArgs)
    : outbox_(folder + "/outbox.jsonl"), log_(folder + "/server.log") {
    std::vector<std::string> args = {kBinary,    "--port", "0", "--db", folder + "/server.sqlite",
                                     "--outbox", outbox_};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::vector<char*> argv;
    // argv only points into the strings in args, so args must stay unchanged from here until the
    // spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2];
    // Close-on-exec keeps the child from inheriting both pipe ends; the dup2 action below gives it
    // the write end as standard output.
    if (::pipe2(out, O_CLOEXEC) != 0) {
        error_ = "pipe failed";
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    int spawned = ::posix_spawn(&pid_, kBinary, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        // Marks that there is no child, so the destructor returns early.
        pid_ = -1;
        ::close(out[0]);
        error_ = std::string("cannot start ") + kBinary;
        return;
    }
    // Our own write end is closed by now, so a child that exits early ends this read at once
    // instead of after 20 seconds.
    std::string line = ReadFirstLine(out[0], 20);
    ::close(out[0]);
    // On a mismatch pid_ stays set, so a child that is still running is stopped by the destructor.
    if (line.rfind(kReady, 0) != 0) {
        error_ = "the server's first line was \"" + line + "\"; log: " + LogText();
        return;
    }
    port_ = std::stoi(line.substr(std::string(kReady).size()));
}

ServerProcess::~ServerProcess() {
    // kill() with zero or a negative pid would signal whole groups of processes.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    // 500 tries 10 ms apart give the child about five seconds to exit on SIGTERM.
    for (int i = 0; i < 500; ++i) {
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
}

std::string ServerProcess::LogText() const {
    std::ifstream in(log_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> ServerProcess::SecureCodes(const std::string& email) const {
    std::vector<std::string> codes;
    std::ifstream in(outbox_);
    for (std::string line; std::getline(in, line);) {
        // With exceptions turned off, a malformed line yields a discarded value, which is not an
        // object and is skipped.
        auto entry = nlohmann::json::parse(line, nullptr, false);
        if (entry.is_object() && entry.value("email", "") == email) codes.push_back(entry.value("code", ""));
    }
    return codes;
}

}  // namespace account_e2e
