#pragma once
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Loads shared libraries on a worker thread, so that the first call into one of them (through its
// LazyLibrary) finds it mapped already: the game's window starts loading the font library while its
// first scene is built, instead of in the first frame, which measures and draws text. A library that
// cannot be loaded is left for its LazyLibrary to report when it is used. The libraries stay loaded.
class LibraryLoadAhead {
  public:
    explicit LibraryLoadAhead(std::vector<std::string> sonames);
    // Waits for the worker.
    ~LibraryLoadAhead();
    LibraryLoadAhead(const LibraryLoadAhead&) = delete;
    LibraryLoadAhead& operator=(const LibraryLoadAhead&) = delete;

    // Waits for the worker (once; later calls return at once).
    void Wait();

  private:
    std::thread worker_;
};

}  // namespace engine
