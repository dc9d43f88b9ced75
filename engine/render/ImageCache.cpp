/*
 * Turns picture names into SDL textures and keeps them for later draws. Get sends memory names to
 * MemoryTexture, which follows the lifetime of the pictures in MemoryImages, and loads other paths
 * from disk through Resolve. Both routes share one set of reported name and owner pairs, so a
 * picture that fails on every frame is logged once per object.
 */
#include "engine/render/ImageCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/render/MemoryImages.h"

namespace engine {

// Has to run while the renderer still exists, because SDL_DestroyRenderer frees the renderer's
// textures itself.
ImageCache::~ImageCache() {
    // File entries can hold nullptr for a failed load; memory entries are stored only after
    // success, so they need no check.
    for (auto& [path, tex] : textures_)
        if (tex) SDL_DestroyTexture(tex);
    for (auto& [name, tex] : memoryTextures_) SDL_DestroyTexture(tex);
}

std::string ImageCache::Resolve(const std::string& path) {
    std::string full = !path.empty() && path[0] == '/' ? path : Content::ResourcesRoot() + "/" + path;
    // The name is tried as given first, so an existing file without an extension is used as it is.
    // If "icons/star" cannot be read, it becomes "icons/star.png" under the resource root. The
    // length test comes first because size() - 4 would wrap around on a shorter string.
    if (access(full.c_str(), R_OK) != 0 && (full.size() < 4 || full.compare(full.size() - 4, 4, ".png") != 0))
        full += ".png";
    return full;
}

SDL_Texture* ImageCache::MemoryTexture(const std::string& name, const std::string& owner) {
    // A released picture's texture goes with it, so names never shown again do not pile up.
    for (auto it = memoryTextures_.begin(); it != memoryTextures_.end();) {
        if (MemoryImages::Surface(it->first)) {
            ++it;
            continue;
        }
        SDL_DestroyTexture(it->second);
        // erase answers the next entry; the old iterator is no longer valid.
        it = memoryTextures_.erase(it);
    }
    if (auto it = memoryTextures_.find(name); it != memoryTextures_.end()) return it->second;
    SDL_Surface* surface = MemoryImages::Surface(name);
    // The surface is not freed here, since MemoryImages still owns it.
    SDL_Texture* tex = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    // Unlike a failed file, this failure is not stored, so the next call tries again.
    if (!tex) {
        if (reported_.insert({name, owner}).second)
            Log::Error("picture '" + name + "' of object '" + owner +
                       "' is not available; drawn as a magenta box");
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    memoryTextures_.emplace(name, tex);
    return tex;
}

SDL_Texture* ImageCache::Get(const std::string& path, const std::string& owner) {
    if (MemoryImages::IsMemoryName(path)) return MemoryTexture(path, owner);
    auto it = textures_.find(path);
    if (it == textures_.end()) {
        std::string file = Resolve(path);
        SDL_Texture* tex = nullptr;
        if (SDL_Surface* surface = IMG_Load(file.c_str())) {
            tex = SDL_CreateTextureFromSurface(renderer_, surface);
            SDL_FreeSurface(surface);
            if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        }
        // A failed load is stored too, as nullptr, so the disk is not read again on every draw.
        it = textures_.emplace(path, tex).first;
    }
    if (!it->second && reported_.insert({path, owner}).second) {
        std::string file = Resolve(path);
        std::string why = access(file.c_str(), R_OK) != 0 ? "no such file" : IMG_GetError();
        Log::Error("image '" + file + "' of object '" + (owner.empty() ? std::string("?") : owner) +
                   "' could not be loaded (" + why + "); drawn as a magenta box");
    }
    return it->second;
}

}  // namespace engine
