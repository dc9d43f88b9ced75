#include "engine/platform/LibraryLoadAhead.h"

#include <dlfcn.h>

namespace engine {

LibraryLoadAhead::LibraryLoadAhead(std::vector<std::string> sonames)
    : worker_([sonames = std::move(sonames)] {
          // The same flags as LazyLibrary's, so its own dlopen of the library only counts a reference.
          for (const std::string& soname : sonames) ::dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
      }) {}

LibraryLoadAhead::~LibraryLoadAhead() {
    Wait();
}

void LibraryLoadAhead::Wait() {
    if (worker_.joinable()) worker_.join();
}

}  // namespace engine
