/*
 * Runs scripts/cluster through the shell and reads back the files found in its state folder. The
 * constructor keeps the front address only when "up" exits with 0, so an empty address marks a
 * failed start. Later commands pass the same state folder, which the destructor deletes after
 * "down".
 */
#include "ClusterProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace cluster_test {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// A single quote cannot stand inside single quotes, so each one closes, escapes and reopens them:
// it's becomes 'it'\''s'.
std::string ClusterProcess::Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

int ClusterProcess::Shell(const std::string& line, std::string* output) {
    std::string text;
    // The parentheses make 2>&1 cover every command in the line, not just the last.
    FILE* pipe = ::popen(("(" + line + ") 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, got);
    int status = ::pclose(pipe);
    if (output) *output = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

ClusterProcess::ClusterProcess(int instances) {
    // Separates clusters within one process, as the process id does between processes.
    static std::atomic<int> counter{0};
    // Under the build tree, which the database's unprivileged user can reach (a private temporary folder
    // would not let it in).
    state_ = std::string(VOLKARAN_BINARY_DIR) + "/tests/cluster-" + std::to_string(::getpid()) + "-" +
             std::to_string(counter++);
    std::filesystem::create_directories(std::filesystem::path(state_).parent_path());
    if (Run("up " + std::to_string(instances), &upOutput_) == 0) front_ = ReadFile(state_ + "/front");
    while (!front_.empty() && (front_.back() == '\n' || front_.back() == ' ')) front_.pop_back();
}

ClusterProcess::~ClusterProcess() {
    if (!down_) Down();
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(state_, ignored);
}

int ClusterProcess::frontPort() const {
    std::size_t colon = front_.rfind(':');
    return colon == std::string::npos ? 0 : std::stoi(front_.substr(colon + 1));
}

int ClusterProcess::Run(const std::string& command, std::string* output) const {
    // The command stays unquoted so that "kill 1" splits into two arguments.
    return Shell(Quoted(std::string(VOLKARAN_SOURCE_DIR) + "/scripts/cluster") + " --state " +
                     Quoted(state_) + " --build " + Quoted(VOLKARAN_BINARY_DIR) + " " + command,
                 output);
}

std::vector<pid_t> ClusterProcess::Pids() const {
    std::vector<pid_t> pids;
    std::istringstream lines(ReadFile(state_ + "/pids"));
    std::string name;
    pid_t pid = 0;
    while (lines >> name >> pid) pids.push_back(pid);
    return pids;
}

int ClusterProcess::Down() {
    // Set even if "down" fails, so the destructor does not repeat it.
    down_ = true;
    return Run("down");
}

}  // namespace cluster_test
