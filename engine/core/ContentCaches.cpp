#include "engine/core/ContentCaches.h"

#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {
struct Owned {
    std::mutex mutex;
    std::vector<ContentCaches::Clear> clears;
};
Owned& owned() {
    static Owned o;
    return o;
}
}  // namespace

void ContentCaches::Own(Clear clear) {
    std::lock_guard lock(owned().mutex);
    owned().clears.push_back(std::move(clear));
}

void ContentCaches::ClearAll() {
    std::vector<Clear> clears;
    {
        std::lock_guard lock(owned().mutex);
        clears = owned().clears;
    }
    // Outside the lock: emptying a cache may make another add itself.
    for (const Clear& clear : clears) clear();
}

}  // namespace engine
