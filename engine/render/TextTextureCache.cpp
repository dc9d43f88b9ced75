#include "engine/render/TextTextureCache.h"

#include <SDL2/SDL.h>

#include <functional>

#include "engine/render/FontCache.h"

namespace engine {

size_t TextTextureCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<std::string>()(k.text);
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(static_cast<size_t>(k.pixelSize));
    mix(static_cast<size_t>(k.bold));
    mix(static_cast<size_t>(k.outlinePx));
    mix(static_cast<size_t>(k.wrapPx));
    mix(static_cast<size_t>(k.hAlign));
    return h;
}

TextTextureCache::~TextTextureCache() {
    for (auto& [key, entry] : entries_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
}

const TextTextureCache::Entry* TextTextureCache::Get(const Key& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        ++renders_;
        Entry entry;
        SDL_Surface* surface = FontCache::Instance().Render(key.text, key.pixelSize, key.bold, key.outlinePx,
                                                            static_cast<float>(key.wrapPx), key.hAlign);
        if (surface) {
            entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            entry.width = surface->w;
            entry.height = surface->h;
            SDL_FreeSurface(surface);
            if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        }
        it = entries_.emplace(key, entry).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
}

void TextTextureCache::EndFrame() {
    ++frame_;
    // Looking for unused entries every frame would cost more than keeping them a little longer.
    if (frame_ % kSweepFrames != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
