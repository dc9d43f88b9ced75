#pragma once
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace apptest {

struct ProgramResult {
    int status = -1;
    std::string output;  // standard output and standard error together
    std::string lastLine() const {
        size_t end = output.find_last_not_of('\n');
        if (end == std::string::npos) return "";
        size_t start = output.rfind('\n', end);
        return output.substr(start == std::string::npos ? 0 : start + 1,
                             end - (start == std::string::npos ? 0 : start + 1) + 1);
    }
};

// Runs the built `volkaran` with the given arguments (a shell-quoted string made by the test itself), after
// `prefix` (such as "env VAR=value ").
inline ProgramResult RunVolkaran(const std::string& args, const std::string& prefix = "") {
    std::string command = prefix + std::string(VOLKARAN_BINARY_DIR) + "/volkaran " + args + " 2>&1";
    ProgramResult r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.output.append(buf.data(), n);
    int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace apptest
