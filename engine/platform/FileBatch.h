#pragma once
#include <string>
#include <vector>

namespace engine {

// Files written together, each atomically, with one sync of their folder for all of them: every file is
// written to a temporary file beside it and synced, then each is renamed over its target, then each folder
// is synced once. After a crash at any moment each file is either its old or its new version. A failure
// before the first rename changes none of them.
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
        std::string temporary;  // set once written and synced
    };

    // Writes and syncs the temporary file of `entry`; answers false after logging why.
    bool WriteTemporary(Entry& entry);
    // The part of an error line that says what happened to the files written with the failing one.
    std::string OthersKept() const;
    void RemoveTemporaries();

    std::vector<Entry> entries_;
};

}  // namespace engine
