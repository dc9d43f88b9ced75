#pragma once
#include <string>
#include <vector>

namespace engine {

// Errors found while reading content, each naming the file and the place inside it.
class ContentErrors {
  public:
    struct Entry {
        std::string where;
        std::string message;
    };
    void Add(std::string where, std::string message);
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    const std::vector<Entry>& entries() const { return entries_; }
    // Writes each entry as one error line ("file: /place: message").
    void LogAll() const;
    // When set, errors are only collected, not logged (--check-content lists them itself).
    void SetQuiet(bool quiet) { quiet_ = quiet; }

  private:
    std::vector<Entry> entries_;
    bool quiet_ = false;
};

}  // namespace engine
