#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/FileDescriptor.h"

namespace engine {

// Files written together, each atomically, with one sync of their folder for all of them: every file is
// written to a temporary file beside it, then all of them are synced (several on one file system by one
// sync of that file system), then each is renamed over its target, then each folder is synced once. After a
// crash at any moment each file is either its old or its new version. A failure before the first rename
// changes none of them.
class FileBatch {
  public:
    // Adds `data` as the new content of `path`; a second Add of the same path replaces the first.
    void Add(const std::string& path, std::string data);
    // Writes the files; answers whether every one was replaced. Each failure is logged with its file and
    // what was kept; the batch is empty afterwards.
    bool Commit();
    bool empty() const { return entries_.empty(); }

  private:
    struct Entry {
        std::string path;
        std::string data;
        std::string temporary;                 // set once created
        std::unique_ptr<FileDescriptor> file;  // open from its creation until it is synced
    };

    // Creates and writes the temporary file of `entry` and starts its writeback; answers false after
    // logging why (the temporary file is gone then).
    bool WriteTemporary(Entry& entry);
    // Syncs (unless `synced`) and closes the written temporary file of `entry`; answers false after
    // logging why.
    bool SyncTemporary(Entry& entry, bool synced);
    // Syncs every written temporary file in one call when there are several on one file system;
    // false when they still need a sync each.
    bool SyncTogether();
    // Logs that `step` failed for `entry`, removes its temporary file and answers false.
    bool Failed(Entry& entry, const char* step);
    // The part of an error line that says what happened to the files written with the failing one.
    std::string OthersKept() const;
    void RemoveTemporaries();

    std::vector<Entry> entries_;
};

}  // namespace engine
