/*
 * Chooses, creates and remembers the folder for persistent files, and can hold a lock file in it.
 * Nothing is resolved until Path() is first called; the result is then cached until Set() clears
 * it. File() and Lock() both go through Path(), so either one may be what creates the folder. All
 * of it shares one state object behind a mutex.
 */
#include "engine/platform/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

struct FolderState {
    std::mutex mutex;
    std::string chosen;  // set by Set(); empty means the environment's folder
    std::string path;    // resolved and created; empty until first asked for
    int lockFd = -1;     // the lock file of `path`, open while this process holds its lock
};

FolderState& State() {
    static FolderState state;
    return state;
}

// mkdir -p: creates every missing folder along `path`.
bool MakeFolders(const std::string& path) {
    for (size_t at = 1; at <= path.size(); ++at) {
        // Stops at each slash and at the end: "/a/b" makes "/a", then "/a/b". Starting at 1 skips
        // the leading slash.
        if (at != path.size() && path[at] != '/') continue;
        std::string part = path.substr(0, at);
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
            Log::Error("DataFolder: cannot create " + part + ": " + std::strerror(errno) +
                       "; files in the data folder will not be kept");
            return false;
        }
    }
    return true;
}

}  // namespace

std::string DataFolder::DefaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset, so the choice falls through to HOME.
    if (xdg != nullptr && *xdg != '\0') return std::string(xdg) + "/volkaran";
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return std::string(home) + "/.local/share/volkaran";
    Log::Warning("DataFolder: neither XDG_DATA_HOME nor HOME is set; using ./volkaran-data");
    return "volkaran-data";
}

std::string DataFolder::Path() {
    FolderState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.path.empty()) {
        // Trailing slashes are dropped, but a lone "/" stays: "/data//" becomes "/data".
        std::string path = state.chosen.empty() ? DefaultPath() : state.chosen;
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        if (MakeFolders(path)) Files::RemoveStaleTemporaries(path);
        // Cached even when the folder could not be made, so the error is logged once and not on
        // every call.
        state.path = path;
    }
    return state.path;
}

void DataFolder::Set(std::string dir) {
    FolderState& state = State();
    std::lock_guard lock(state.mutex);
    state.chosen = std::move(dir);
    state.path.clear();
    // The lock guards the folder in use; another folder frees the old one.
    if (state.lockFd >= 0) ::close(state.lockFd);
    state.lockFd = -1;
}

std::string DataFolder::File(std::string_view name) {
    return Path() + "/" + std::string(name);
}

bool DataFolder::Lock(std::string& error) {
    // Has to come before the lock below: Path() takes the same mutex, which is not recursive.
    const std::string folder = Path();
    FolderState& state = State();
    std::lock_guard lock(state.mutex);
    // flock treats a second open of the file as a rival even within one process, so locking again
    // would be refused by our own lock.
    if (state.lockFd >= 0) return true;
    const std::string file = folder + "/" + kLockFile;
    // O_CLOEXEC keeps the descriptor out of programs started by exec; an inherited copy would keep
    // the lock held.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Warning("DataFolder: cannot open the lock file " + file + ": " + std::strerror(errno) +
                     "; nothing stops a second game from using " + folder + " at the same time");
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close may overwrite errno.
        const int reason = errno;
        ::close(fd);
        if (reason == EWOULDBLOCK) {
            // realpath allocates its answer, which is freed below; if it fails, the folder is
            // shown as given.
            char* absolute = ::realpath(folder.c_str(), nullptr);
            const std::string shown = absolute != nullptr ? absolute : folder;
            std::free(absolute);
            error = "the data folder " + shown +
                    " is in use by another volkaran; end that one first, or give this one a folder of its "
                    "own with --data-dir";
            return false;
        }
        Log::Warning("DataFolder: cannot lock " + file + ": " + std::strerror(reason) +
                     "; nothing stops a second game from using " + folder + " at the same time");
        return true;
    }
    state.lockFd = fd;
    return true;
}

}  // namespace engine
