#pragma once
#include <mutex>
#include <string>

namespace engine {

// A shared library the game loads when it is first used rather than at start: the dynamic loader then
// maps it, and everything it needs, only in runs that use it (`--help` or a headless battle never
// touches the network or the sound mixer). The calls of its C API are forwarded to it by small
// definitions of the same functions (see the *OnDemand.cpp files), so callers include its usual header.
class LazyLibrary {
  public:
    // `soname`: the file the dynamic loader looks for, such as "libcurl.so.4".
    explicit LazyLibrary(const char* soname) : soname_(soname) {}
    LazyLibrary(const LazyLibrary&) = delete;
    LazyLibrary& operator=(const LazyLibrary&) = delete;

    // The address of the function `name`, loading the library first; nullptr (logged once for the
    // library, and once for each missing function) when it cannot be loaded or lacks the function.
    void* Symbol(const char* name);
    // True once the library was loaded (for tests and benchmarks).
    bool loaded();

  private:
    const char* soname_;
    std::once_flag once_;
    void* handle_ = nullptr;
};

}  // namespace engine

// Defines the C function `name` of `library` as a call of the library's own, loaded on first use; the
// call answers `failure` when the library or the function cannot be found.
#define VOLKARAN_ON_DEMAND(library, ret, name, params, args, failure)                         \
    extern "C" ret name params {                                                              \
        using Function = ret(*) params;                                                       \
        static const Function function = reinterpret_cast<Function>((library).Symbol(#name)); \
        if (function == nullptr) return failure;                                              \
        return function args;                                                                 \
    }

// The same for a function that only undoes or asks about what earlier calls did (a library's quit, its
// "was it started"): while the library is not loaded nothing was done, so the call answers `notLoaded`
// without loading it.
#define VOLKARAN_WHEN_LOADED(library, ret, name, params, args, notLoaded)                     \
    extern "C" ret name params {                                                              \
        using Function = ret(*) params;                                                       \
        if (!(library).loaded()) return notLoaded;                                            \
        static const Function function = reinterpret_cast<Function>((library).Symbol(#name)); \
        if (function == nullptr) return notLoaded;                                            \
        return function args;                                                                 \
    }
