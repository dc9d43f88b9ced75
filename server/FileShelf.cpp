/*
 * Serves a single file by bare name from one folder, read whole into memory with a content type
 * chosen from its extension. Find has the name checked first, then the kind and size of the file,
 * and opens it last. Each failure gives the same empty result, so the caller cannot tell a refused
 * name from a missing file.
 */
#include "server/FileShelf.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace server {
namespace {

constexpr std::uintmax_t kMaxFileSize = 8u * 1024u * 1024u;

std::string ContentTypeOf(const std::filesystem::path& path) {
    // The comparison is case-sensitive: "a.png" is an image, "a.PNG" goes out as a plain byte
    // stream.
    const std::string ext = path.extension().string();
    if (ext == ".txt") return "text/plain; charset=utf-8";
    if (ext == ".json") return "application/json";
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".html") return "text/html; charset=utf-8";
    return "application/octet-stream";
}

}  // namespace

bool FileShelf::SafeName(std::string_view name) {
    // The leading-dot test also refuses "." and "..", which the character set below would let
    // through.
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                  c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

std::optional<FileShelf::File> FileShelf::Find(std::string_view name) const {
    if (!SafeName(name)) return std::nullopt;
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path path = fs::path(folder_) / std::string(name);
    // A symbolic link inside the folder could point anywhere; only plain files are served.
    auto status = fs::symlink_status(path, ec);
    // A file of exactly 8 MiB still passes. The second look at ec is for file_size, which reports
    // its own failure there.
    if (ec || !fs::is_regular_file(status) || fs::file_size(path, ec) > kMaxFileSize || ec)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream content;
    content << in.rdbuf();
    return File{content.str(), ContentTypeOf(path)};
}

}  // namespace server
