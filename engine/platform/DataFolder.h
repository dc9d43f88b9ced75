#pragma once
#include <string>
#include <string_view>

namespace engine {

// The app's persistent data folder: $XDG_DATA_HOME/volkaran, else $HOME/.local/share/volkaran, unless
// `--data-dir` set another. The folder is created (with its parents) the first time it is asked for.
class DataFolder {
  public:
    static std::string Path();
    // Uses `dir` from now on; an empty text goes back to the folder named by the environment.
    static void Set(std::string dir);
    // The path of `name` inside the data folder.
    static std::string File(std::string_view name);

  private:
    static std::string DefaultPath();
};

}  // namespace engine
