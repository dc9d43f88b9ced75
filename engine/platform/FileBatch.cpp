#include "engine/platform/FileBatch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/FileDescriptor.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

std::string Reason() {
    return std::strerror(errno);
}

}  // namespace

void FileBatch::Add(const std::string& path, std::string data) {
    // Paths are compared as text, so "a/b" and "./a/b" would be two entries for one file.
    auto same =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.path == path; });
    if (same != entries_.end())
        same->data = std::move(data);
    else
        entries_.push_back({path, std::move(data), {}, nullptr});
}

std::string FileBatch::OthersKept() const {
    // The failing file is not counted: with three entries the text speaks of 2. It holds only
    // before the first rename.
    if (entries_.size() < 2) return "";
    return "; none of the " + std::to_string(entries_.size() - 1) + " file(s) written with it was replaced";
}

bool FileBatch::WriteTemporary(Entry& entry) {
    const std::string folder = Files::FolderOf(entry.path);
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = Files::TemporaryName(folder, entry.path);
        // O_EXCL refuses a name that exists, so no other writer's file is overwritten. Only that
        // clash is worth another name; any other error ends the attempts.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        Log::Error("Files: cannot create a temporary file in " + folder + ": " + Reason() + "; " +
                   entry.path + " is left as it was" + OthersKept());
        return false;
    }
    // The name is recorded before writing, so that Failed can unlink the file if the write breaks
    // off.
    entry.temporary = std::move(temporary);
    entry.file = std::make_unique<FileDescriptor>(fd);
    if (!entry.file->WriteFully(entry.data)) return Failed(entry, "write");
    // Starts writing the data out now, so the disk works on every file of the batch while the first
    // sync waits; the sync after it still decides when the data is safe.
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    return true;
}

bool FileBatch::SyncTemporary(Entry& entry, bool synced) {
    if (!synced && ::fsync(entry.file->get()) != 0) return Failed(entry, "sync");
    if (!entry.file->Close()) return Failed(entry, "close");
    entry.file.reset();
    return true;
}

bool FileBatch::SyncTogether() {
    // One file is synced alone: that is cheaper than its whole file system. Several on one file system
    // are synced by one call for all of them (and for whatever else was written there, such as the
    // preference store's log); a failure falls back to a sync per file.
    if (entries_.size() < 2) return false;
    struct stat first;
    if (::fstat(entries_[0].file->get(), &first) != 0) return false;
    for (const Entry& entry : entries_) {
        struct stat info;
        if (::fstat(entry.file->get(), &info) != 0 || info.st_dev != first.st_dev) return false;
    }
    return Files::SyncFileSystem(entries_[0].file->get());
}

bool FileBatch::Failed(Entry& entry, const char* step) {
    // Taken first, because the close and unlink below may overwrite errno.
    std::string reason = Reason();
    entry.file.reset();
    ::unlink(entry.temporary.c_str());
    entry.temporary.clear();
    Log::Error(std::string("Files: cannot ") + step + " " + entry.path + ": " + reason +
               "; the old file is kept" + OthersKept());
    return false;
}

void FileBatch::RemoveTemporaries() {
    for (Entry& entry : entries_) {
        entry.file.reset();
        if (!entry.temporary.empty()) ::unlink(entry.temporary.c_str());
        entry.temporary.clear();
    }
}

bool FileBatch::Commit() {
    bool written =
        std::all_of(entries_.begin(), entries_.end(), [this](Entry& e) { return WriteTemporary(e); });
    const bool synced = written && SyncTogether();
    written = written && std::all_of(entries_.begin(), entries_.end(),
                                     [this, synced](Entry& e) { return SyncTemporary(e, synced); });
    if (!written) {
        RemoveTemporaries();
        entries_.clear();
        return false;
    }
    // Every new content is on disk; from here each rename replaces one file whole.
    std::vector<std::string> folders;
    size_t replaced = 0;
    for (; replaced < entries_.size(); ++replaced) {
        Entry& entry = entries_[replaced];
        if (::rename(entry.temporary.c_str(), entry.path.c_str()) != 0) {
            std::string reason = Reason();
            std::string others = entries_.size() < 2 ? ""
                                                     : "; " + std::to_string(replaced) + " of the " +
                                                           std::to_string(entries_.size()) +
                                                           " files written together were replaced before it";
            Log::Error("Files: cannot replace " + entry.path + ": " + reason + "; the old file is kept" +
                       others);
            break;
        }
        entry.temporary.clear();
        std::string folder = Files::FolderOf(entry.path);
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(std::move(folder));
    }
    const bool complete = replaced == entries_.size();
    RemoveTemporaries();
    for (const std::string& folder : folders) {
        if (!Files::SyncFolder(folder)) {
            Log::Warning("Files: wrote into " + folder + " but could not sync it: " + Reason() +
                         "; the new files may not survive a power loss");
        }
    }
    entries_.clear();
    return complete;
}

}  // namespace engine
