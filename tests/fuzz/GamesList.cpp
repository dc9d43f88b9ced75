// The more-games list "games.txt" and the pictures it names, as downloaded from the studio's server.
// Input: a selector byte (bit 0: the input is a downloaded picture, else the list text), then the bytes.
#include <SDL.h>

#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "engine/render/MemoryImages.h"
#include "meta/MoreGames.h"
#include "meta/MoreGamesModel.h"

// SDL keeps the text of its last error in a buffer of the thread's own, made on the first error and freed
// only when the thread ends, which the main thread never does before the leak check: it is made here before
// the first input and freed at exit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string error;
    (void)engine::MemoryImages::Decode("not a picture", error);
    std::atexit([] { SDL_TLSCleanup(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const bool isPicture = fuzz::TakeByte(data, size) & 1;
    const std::string_view input = fuzz::Text(data, size);
    if (isPicture) {
        std::string error;
        const std::string name = engine::MemoryImages::Decode(input, error);
        if (name.empty()) {
            if (error.empty()) fuzz::Fail();
            return 0;
        }
        int width = 0, height = 0;
        if (!engine::MemoryImages::Size(name, width, height) || width <= 0 || height <= 0) fuzz::Fail();
        engine::MemoryImages::Release(name);
        if (engine::MemoryImages::Surface(name) != nullptr) fuzz::Fail();
        return 0;
    }
    auto list = MoreGamesModel::Parse(input);
    if (!list) return 0;
    const int listed = list->ListedGames();
    if (listed < 0 || static_cast<size_t>(listed) > list->url.size() ||
        static_cast<size_t>(listed) > list->link.size())
        fuzz::Fail();
    for (int i = 0; i < listed; ++i) (void)MoreGames::IsPackageId(list->link[static_cast<size_t>(i)]);
    return 0;
}
