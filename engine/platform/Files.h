#pragma once
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Whole-file reads and writes. Writes are atomic: a reader, or the next start after a crash, sees either
// the old file or the new one, never a mix.
class Files {
  public:
    // The whole content, or nothing when the file cannot be read (anything but absence is logged).
    static std::optional<std::string> ReadAll(const std::string& path);
    // Writes a temporary file beside `path`, syncs it, renames it over `path` and syncs the folder.
    // On failure the old file stays as it was, the temporary file is removed and an error line says why.
    // Several files saved together go through a FileBatch instead, which syncs their folder once.
    static bool WriteAtomic(const std::string& path, std::string_view data);
    static bool Exists(const std::string& path);
    // Answers whether a file was removed; a file that is not there is not an error.
    static bool Remove(const std::string& path);
    static bool Rename(const std::string& from, const std::string& to);
    // Full paths of the regular files in `dir` whose names end with `extension` (all when empty), sorted;
    // hidden files are skipped.
    static std::vector<std::string> List(const std::string& dir, std::string_view extension);

    // Removes the temporary files that WriteAtomic left in `dir` when a process died mid-write (those
    // whose writer is no longer running); answers how many were removed.
    static int RemoveStaleTemporaries(const std::string& dir);

    // Whole-file-system syncs (a FileBatch of several files makes one instead of a sync per file):
    // their count so far, to be taken after a write, and whether one of the file system `device` began
    // after the count was `count`, which makes that write durable already.
    static uint64_t FileSystemSyncs();
    static bool SyncedSince(dev_t device, uint64_t count);

  private:
    friend class FileBatch;

    static std::string FolderOf(const std::string& path);
    static bool SyncFolder(const std::string& folder);
    // Syncs the whole file system holding the open file `fd` (every file written there so far is
    // durable after it) and notes it for SyncedSince.
    static bool SyncFileSystem(int fd);
    // A fresh hidden name beside `path` in `folder` that never ends with the target's extension, so
    // listings skip it; RemoveStaleTemporaries knows its writer from it.
    static std::string TemporaryName(const std::string& folder, const std::string& path);
};

}  // namespace engine
