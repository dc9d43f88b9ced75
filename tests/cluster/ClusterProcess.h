#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace cluster_test {

// A cluster of this checkout's service started by scripts/cluster (PostgreSQL, instances, HAProxy) with its
// state in a folder of its own under the build tree, on free ports; it is brought down when the object goes.
class ClusterProcess {
  public:
    explicit ClusterProcess(int instances);
    ~ClusterProcess();
    ClusterProcess(const ClusterProcess&) = delete;
    ClusterProcess& operator=(const ClusterProcess&) = delete;

    bool up() const { return !front_.empty(); }
    const std::string& front() const { return front_; }
    int frontPort() const;
    // What "up" printed, for failure messages.
    const std::string& upOutput() const { return upOutput_; }

    // Runs `scripts/cluster COMMAND...` on this cluster; its exit status, with its output in `output`.
    int Run(const std::string& command, std::string* output = nullptr) const;
    // The process ids that "down" must leave gone (read before it runs).
    std::vector<pid_t> Pids() const;
    int Down();

    // Runs a command line through the shell; its exit status, with stdout and stderr in `output`.
    static int Shell(const std::string& line, std::string* output);
    static std::string Quoted(const std::string& text);

  private:
    std::string state_;
    std::string front_;
    std::string upOutput_;
    bool down_ = false;
};

}  // namespace cluster_test
