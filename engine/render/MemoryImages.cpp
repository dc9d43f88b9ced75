/*
 * Turns encoded picture bytes into SDL surfaces and keeps them in one process-wide map under
 * generated names. Decode checks the size, picks a decoder by signature and stores the result; the
 * other calls look names up in that map. The map owns the surfaces until Release or program exit,
 * and nothing here locks it, so calls from several threads need outside ordering.
 */
#include "engine/render/MemoryImages.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <limits>
#include <map>

namespace engine {

namespace {
struct Store {
    // The transparent comparator lets find take a string_view without building a std::string.
    std::map<std::string, SDL_Surface*, std::less<>> surfaces;
    // Only ever counts up, so a released name is not handed out again: after "memory:1" is freed,
    // the next picture is still "memory:2".
    unsigned long next = 1;
    ~Store() {
        for (auto& [name, surface] : surfaces) SDL_FreeSurface(surface);
    }
};
Store& TheStore() {
    static Store store;
    return store;
}

// The picture formats downloaded bytes may be in, told by their signature. Only these decoders see bytes from
// the network: SDL_image would otherwise also try its text formats on them (its SVG reader leaks on some
// malformed documents) and formats without a signature.
struct RasterFormat {
    int (*is)(SDL_RWops*);
    SDL_Surface* (*load)(SDL_RWops*);
};
constexpr RasterFormat kRasterFormats[] = {{IMG_isPNG, IMG_LoadPNG_RW},
                                           {IMG_isJPG, IMG_LoadJPG_RW},
                                           {IMG_isGIF, IMG_LoadGIF_RW},
                                           {IMG_isBMP, IMG_LoadBMP_RW},
                                           {IMG_isWEBP, IMG_LoadWEBP_RW}};

// The IMG_is tests put the stream back where they found it, so each test, and then the loader,
// starts at the first byte.
const RasterFormat* FormatOf(SDL_RWops* source) {
    for (const RasterFormat& format : kRasterFormats)
        if (format.is(source)) return &format;
    return nullptr;
}
}  // namespace

std::string MemoryImages::Decode(std::string_view bytes, std::string& error) {
    if (bytes.empty()) {
        error = "no bytes";
        return "";
    }
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        error = "too many bytes";
        return "";
    }
    // SDL reads the caller's bytes in place, without a copy, so they must stay valid until the
    // close below.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source) {
        error = SDL_GetError();
        return "";
    }
    SDL_Surface* surface = nullptr;
    if (const RasterFormat* format = FormatOf(source)) {
        surface = format->load(source);
        if (!surface) error = IMG_GetError();
    } else {
        error = "not a PNG, JPEG, GIF, BMP or WebP picture";
    }
    SDL_RWclose(source);
    if (!surface) {
        if (error.empty()) error = "not a picture";
        return "";
    }
    Store& store = TheStore();
    std::string name = std::string(kPrefix) + std::to_string(store.next++);
    // From here the map owns the surface; equal bytes decoded twice give two names and two
    // surfaces.
    store.surfaces.emplace(name, surface);
    return name;
}

SDL_Surface* MemoryImages::Surface(std::string_view name) {
    auto it = TheStore().surfaces.find(name);
    return it == TheStore().surfaces.end() ? nullptr : it->second;
}

bool MemoryImages::Size(std::string_view name, int& width, int& height) {
    SDL_Surface* surface = Surface(name);
    if (!surface) return false;
    width = surface->w;
    height = surface->h;
    return true;
}

// Pointers handed out earlier by Surface for this name dangle afterwards; an unknown name is
// ignored.
void MemoryImages::Release(std::string_view name) {
    auto it = TheStore().surfaces.find(name);
    if (it == TheStore().surfaces.end()) return;
    SDL_FreeSurface(it->second);
    TheStore().surfaces.erase(it);
}

size_t MemoryImages::Count() {
    return TheStore().surfaces.size();
}

}  // namespace engine
