#pragma once
#include <string>
#include <string_view>

namespace engine {

// The app's persistent data folder: $XDG_DATA_HOME/volkaran, else $HOME/.local/share/volkaran, unless
// `--data-dir` set another. The folder is created (with its parents) the first time it is asked for.
class DataFolder {
  public:
    static std::string Path();
    // Uses `dir` from now on; an empty text goes back to the folder named by the environment. A lock taken
    // on the folder used so far is let go.
    static void Set(std::string dir);
    // The path of `name` inside the data folder.
    static std::string File(std::string_view name);

    // The lock file a running game holds, so that a second one cannot write over its saves.
    static constexpr const char* kLockFile = "volkaran.lock";
    // Takes an advisory lock (flock) on the data folder's lock file while the process uses it. False,
    // with `error` naming the folder, when another process holds it. The kernel lets go of it when the
    // process ends in any way, a kill included, and an exec (a restart) closes it. A folder whose lock file
    // cannot be made is used without one, with a logged line: the game works there as before.
    static bool Lock(std::string& error);

  private:
    static std::string DefaultPath();
};

}  // namespace engine
