/*
 * The folder is worked out lazily: the first Path() after start or after a Set() picks a path,
 * creates it, clears out leftovers and remembers it, and later calls answer the remembered text.
 * The choice and the result share one process-wide state behind one mutex, so threads may ask at
 * the same time. File() goes through Path(), so asking for a file's name also creates the folder.
 */
#include "engine/platform/DataFolder.h"

#include <sys/stat.h>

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
};

FolderState& State() {
    static FolderState state;
    return state;
}

// mkdir -p: creates every missing folder along `path`.
bool MakeFolders(const std::string& path) {
    // Each '/' past the first character ends a prefix, and so does the end of the text: "/a/b"
    // makes "/a", then "/a/b". Starting at 1 keeps a leading '/' from asking for an empty name.
    for (size_t at = 1; at <= path.size(); ++at) {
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
        std::string path = state.chosen.empty() ? DefaultPath() : state.chosen;
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        if (MakeFolders(path)) Files::RemoveStaleTemporaries(path);
        // Remembered even when the folder could not be made, so the error is logged once and not
        // on each call; a Set() makes the next Path() try again.
        state.path = path;
    }
    return state.path;
}

void DataFolder::Set(std::string dir) {
    FolderState& state = State();
    std::lock_guard lock(state.mutex);
    state.chosen = std::move(dir);
    state.path.clear();
}

std::string DataFolder::File(std::string_view name) {
    return Path() + "/" + std::string(name);
}

}  // namespace engine
