#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Where a program finds a folder of data shipped with it ("content", "server-data"): next to the program
// (a build tree links them there), else in the install prefix's share/volkaran, else in volkaran/ under
// each folder of XDG_DATA_DIRS. No build path is compiled in, so an installed copy finds its own data.
class ShippedData {
  public:
    // The first existing candidate folder, or nothing when none exists.
    static std::optional<std::string> Find(const std::string& name);
    // The folders Find tries, in order, for a program in `programFolder`.
    static std::vector<std::string> Candidates(const std::string& name, const std::string& programFolder);
    // The folder of the running executable ("" when the system does not say).
    static std::string ProgramFolder();
};

}  // namespace engine
