/*
 * Opens a shared library at the first symbol lookup and serves later lookups from the same handle;
 * a failed load also counts as the one attempt, so it is neither retried nor logged again.
 */
#include "engine/platform/LazyLibrary.h"

#include <dlfcn.h>

#include "engine/core/Log.h"

namespace engine {

void* LazyLibrary::Symbol(const char* name) {
    std::call_once(once_, [this] {
        handle_ = ::dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
        if (handle_ == nullptr) {
            // Reading dlerror clears it, so the one result is kept for both uses.
            const char* why = ::dlerror();
            Log::Error(std::string("the shared library ") + soname_ + " could not be loaded (" +
                       (why ? why : "no reason given") + "); what needs it fails");
        }
    });
    if (handle_ == nullptr) return nullptr;
    void* symbol = ::dlsym(handle_, name);
    if (symbol == nullptr)
        Log::Error(std::string("the shared library ") + soname_ + " has no function " + name +
                   "; the call fails");
    return symbol;
}

bool LazyLibrary::loaded() {
    return handle_ != nullptr;
}

}  // namespace engine
