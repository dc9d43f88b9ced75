#pragma once
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace engine {

// An open file descriptor, closed on every path out of a function.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    bool Close() {
        if (fd_ < 0) return true;
        int result = ::close(fd_);
        fd_ = -1;
        return result == 0;
    }
    // Writes all of `data`, resuming after interruptions and short writes.
    bool WriteFully(std::string_view data) const {
        while (!data.empty()) {
            ssize_t written = ::write(fd_, data.data(), data.size());
            if (written < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            data.remove_prefix(static_cast<size_t>(written));
        }
        return true;
    }

  private:
    int fd_;
};

}  // namespace engine
