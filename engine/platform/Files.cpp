/*
 * Reads, replaces, removes and lists whole files through POSIX calls, reporting failure by return
 * value and mostly with a log line. Atomic writes go through a FileBatch of one entry. Two pieces
 * of knowledge tie the functions together: the temporary name format, which TemporaryName builds
 * and WriterOf parses for RemoveStaleTemporaries, and a mutex-guarded record of file system syncs,
 * which SyncFileSystem fills and SyncedSince queries. A caller takes FileSystemSyncs after its
 * write and passes that count to SyncedSince later.
 */
#include "engine/platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/FileBatch.h"
#include "engine/platform/FileDescriptor.h"

namespace engine {
namespace {

// Reads errno, so it must run before another call can overwrite the failure being reported.
std::string Reason() {
    return std::strerror(errno);
}

// The writer's process id in a name made by TemporaryName (".NAME.PID-N.tmp"), or 0 for any other name.
pid_t WriterOf(std::string_view name) {
    constexpr std::string_view kSuffix = ".tmp";
    if (name.size() < 2 || name[0] != '.' || !name.ends_with(kSuffix)) return 0;
    name.remove_suffix(kSuffix.size());
    // Parsed from the end, since the file's own name may hold dots and dashes: ".a.json.412-3" has
    // its last dash before "3" and the nearest dot before that ahead of "412". A dot at index 0
    // means no file name stands between the two dots.
    size_t dash = name.find_last_of('-');
    size_t dot = name.find_last_of('.', dash);
    if (dash == std::string_view::npos || dot == std::string_view::npos || dot == 0) return 0;
    std::string_view pid = name.substr(dot + 1, dash - dot - 1);
    std::string_view count = name.substr(dash + 1);
    auto digits = [](std::string_view text) {
        // Ten digits at most keep std::stol within a 64-bit long; the range check below then turns
        // a value such as 9999999999 into 0.
        return !text.empty() && text.size() <= 10 &&
               std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(pid) || !digits(count)) return 0;
    long value = std::stol(std::string(pid));
    return value > 0 && value <= INT32_MAX ? static_cast<pid_t>(value) : 0;
}

bool IsRunning(pid_t pid) {
    // Signal 0 delivers nothing and only tests for the process. EPERM means it exists but may not
    // be signalled, so it still counts as running.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

}  // namespace

std::string Files::TemporaryName(const std::string& folder, const std::string& path) {
    // Atomic, so threads writing the same path at once get different names; the process id
    // separates running processes.
    static std::atomic<unsigned> counter{0};
    // Without a slash, npos + 1 wraps to 0 and the whole path is the base name.
    std::string base = path.substr(path.find_last_of('/') + 1);
    return folder + "/." + base + "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
}

std::string Files::FolderOf(const std::string& path) {
    // "saves/a.json" gives "saves", "/a.json" gives "/" and "a.json" gives ".".
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

namespace {
std::mutex syncsMutex;
uint64_t syncs = 0;
// The number each file system's last whole sync had, by device.
std::vector<std::pair<dev_t, uint64_t>> lastSyncOf;
}  // namespace

uint64_t Files::FileSystemSyncs() {
    std::lock_guard lock(syncsMutex);
    return syncs;
}

bool Files::SyncedSince(dev_t device, uint64_t count) {
    std::lock_guard lock(syncsMutex);
    // With a count of 4 taken after a write, sync 5 began later and covers it; sync 4 had already
    // begun and may have missed it.
    for (const auto& [synced, number] : lastSyncOf)
        if (synced == device) return number > count;
    return false;
}

bool Files::SyncFileSystem(int fd) {
    struct stat info;
    if (::fstat(fd, &info) != 0) return false;
    uint64_t number = 0;
    {
        // Numbered before it starts: what was written before this point is covered by it.
        std::lock_guard lock(syncsMutex);
        number = ++syncs;
    }
    // Runs without the lock, so other threads can query or start syncs meanwhile. A failed sync
    // uses up its number but is never recorded.
    if (::syncfs(fd) != 0) return false;
    std::lock_guard lock(syncsMutex);
    // Overlapping syncs may end out of order: if 6 is recorded before 5, the maximum keeps 6.
    auto it = std::find_if(lastSyncOf.begin(), lastSyncOf.end(),
                           [&](const auto& item) { return item.first == info.st_dev; });
    if (it == lastSyncOf.end())
        lastSyncOf.emplace_back(info.st_dev, number);
    else
        it->second = std::max(it->second, number);
    return true;
}

bool Files::SyncFolder(const std::string& folder) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return dir.get() >= 0 && ::fsync(dir.get()) == 0;
}

std::optional<std::string> Files::ReadAll(const std::string& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        if (errno != ENOENT) Log::Error("Files: cannot open " + path + " for reading: " + Reason());
        return std::nullopt;
    }
    std::string content;
    char buffer[64 * 1024];
    for (;;) {
        ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0) {
            // A signal arrived before any data was read, so nothing is lost by trying again.
            if (errno == EINTR) continue;
            Log::Error("Files: cannot read " + path + ": " + Reason());
            return std::nullopt;
        }
        if (got == 0) break;
        content.append(buffer, static_cast<size_t>(got));
    }
    return content;
}

bool Files::WriteAtomic(const std::string& path, std::string_view data) {
    FileBatch batch;
    batch.Add(path, std::string(data));
    return batch.Commit();
}

bool Files::Exists(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

bool Files::Remove(const std::string& path) {
    if (::unlink(path.c_str()) == 0) return true;
    if (errno != ENOENT) Log::Error("Files: cannot remove " + path + ": " + Reason());
    return false;
}

bool Files::Rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        Log::Error("Files: cannot rename " + from + " to " + to + ": " + Reason() +
                   "; both are left as they were");
        return false;
    }
    SyncFolder(FolderOf(to));
    return true;
}

int Files::RemoveStaleTemporaries(const std::string& dir) {
    DIR* folder = ::opendir(dir.c_str());
    if (folder == nullptr) return 0;
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(folder)) {
        pid_t writer = WriterOf(entry->d_name);
        // This process's own temporaries are spared, as a write may still be using them.
        if (writer != 0 && writer != ::getpid() && !IsRunning(writer))
            stale.push_back(dir + "/" + entry->d_name);
    }
    ::closedir(folder);
    int removed = 0;
    // Removal waits until the listing is closed, so the folder does not change while readdir walks
    // it.
    for (const std::string& path : stale) removed += Remove(path) ? 1 : 0;
    if (removed > 0)
        Log::Info("Files: removed " + std::to_string(removed) + " temporary file(s) left in " + dir +
                  " by a write that was cut short");
    return removed;
}

std::vector<std::string> Files::List(const std::string& dir, std::string_view extension) {
    std::vector<std::string> paths;
    DIR* folder = ::opendir(dir.c_str());
    if (folder == nullptr) {
        if (errno != ENOENT) Log::Error("Files: cannot list " + dir + ": " + Reason());
        return paths;
    }
    while (const dirent* entry = ::readdir(folder)) {
        std::string_view name = entry->d_name;
        if (name.empty() || name[0] == '.') continue;  // hidden files, and temporaries a crash left behind
        // The length test comes first so that the subtraction cannot wrap below zero.
        if (name.size() < extension.size() || name.substr(name.size() - extension.size()) != extension)
            continue;
        std::string path = dir + "/" + std::string(name);
        struct stat info;
        if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) paths.push_back(std::move(path));
    }
    ::closedir(folder);
    // readdir promises no order; sorting makes the result repeatable.
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace engine
