/*
 * Decodes picture bytes into surfaces and keeps them in one process-wide store, from which they
 * are looked up by generated name until released.
 */
#include "engine/render/MemoryImages.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <map>

namespace engine {

namespace {
struct Store {
    // The transparent comparison lets find take a string_view without building a string.
    std::map<std::string, SDL_Surface*, std::less<>> surfaces;
    // Only counts up, so a released name is not given out again and cannot come to mean another
    // picture.
    unsigned long next = 1;
    ~Store() {
        for (auto& [name, surface] : surfaces) SDL_FreeSurface(surface);
    }
};
Store& TheStore() {
    static Store store;
    return store;
}
}  // namespace

std::string MemoryImages::Decode(std::string_view bytes, std::string& error) {
    if (bytes.empty()) {
        error = "no bytes";
        return "";
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close the stream, on failure too. The stream reads the caller's bytes
    // in place, so they must stay valid until this returns.
    SDL_Surface* surface = source ? IMG_Load_RW(source, 1) : nullptr;
    if (!surface) {
        error = IMG_GetError();
        if (error.empty()) error = "not a picture";
        return "";
    }
    Store& store = TheStore();
    std::string name = std::string(kPrefix) + std::to_string(store.next++);
    store.surfaces.emplace(name, surface);
    return name;
}

SDL_Surface* MemoryImages::Surface(std::string_view name) {
    auto it = TheStore().surfaces.find(name);
    return it == TheStore().surfaces.end() ? nullptr : it->second;
}

// On false, width and height keep their old values.
bool MemoryImages::Size(std::string_view name, int& width, int& height) {
    SDL_Surface* surface = Surface(name);
    if (!surface) return false;
    width = surface->w;
    height = surface->h;
    return true;
}

// Pointers obtained from Surface for this name are invalid afterwards. An unknown name is ignored.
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
