#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace server {

// The studio's files ("games.txt", "bonus-android.txt", their pictures), served by bare file name from one
// folder. Names with a path separator, a leading dot or other characters are refused, so nothing outside the
// folder can be reached.
class FileShelf {
  public:
    struct File {
        std::string content;
        std::string contentType;
    };

    explicit FileShelf(std::string folder) : folder_(std::move(folder)) {}

    std::optional<File> Find(std::string_view name) const;
    static bool SafeName(std::string_view name);
    const std::string& Folder() const { return folder_; }

  private:
    std::string folder_;
};

}  // namespace server
