/*
 * Builds an ordered list of folders from the executable's location and the environment, then
 * answers the first that is a directory; nothing is cached, so each call looks again.
 */
#include "engine/platform/ShippedData.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace engine {
namespace fs = std::filesystem;

std::string ShippedData::ProgramFolder() {
    std::error_code ec;
    // The link names the running binary itself, so neither the working directory nor argv[0]
    // matters.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

std::vector<std::string> ShippedData::Candidates(const std::string& name, const std::string& programFolder) {
    std::vector<std::string> folders;
    if (!programFolder.empty()) {
        fs::path program(programFolder);
        folders.push_back((program / name).string());
        // A program in /opt/x/bin looks under /opt/x/share here.
        folders.push_back((program.parent_path() / "share" / "volkaran" / name).string());
    }
    // The XDG base directory default when the variable is unset or empty.
    const char* set = std::getenv("XDG_DATA_DIRS");
    std::istringstream dirs(set != nullptr && *set != '\0' ? set : "/usr/local/share:/usr/share");
    // "/a::b:/c" yields only /a and /c.
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && fs::path(dir).is_absolute())
            folders.push_back((fs::path(dir) / "volkaran" / name).string());
    return folders;
}

std::optional<std::string> ShippedData::Find(const std::string& name) {
    std::error_code ec;
    // With ec passed, a candidate that can't be examined counts as absent instead of throwing.
    for (const std::string& folder : Candidates(name, ProgramFolder()))
        if (fs::is_directory(folder, ec)) return folder;
    return std::nullopt;
}

}  // namespace engine
