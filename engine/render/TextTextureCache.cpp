/*
 * Looks text pictures up by key and has the font cache draw them on a miss, storing each in a
 * shared atlas page or, failing that, in its own texture. Get is the way in: it finds or makes the
 * entry, has Render fill it when needed, and stamps it with the current frame. EndFrame moves that
 * frame count on, and both the retry delays and the removal of idle entries are measured against
 * it, so it has to run once per frame.
 */
#include "engine/render/TextTextureCache.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <functional>

#include "engine/render/FontCache.h"

namespace engine {

namespace {
// Both key types hash through here, because a lookup by view must land in the bucket where the
// owning key was stored.
size_t HashOf(std::string_view text, int pixelSize, bool bold, int outlinePx, int wrapPx, int hAlign) {
    size_t h = std::hash<std::string_view>()(text);
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(static_cast<size_t>(pixelSize));
    mix(static_cast<size_t>(bold));
    mix(static_cast<size_t>(outlinePx));
    mix(static_cast<size_t>(wrapPx));
    mix(static_cast<size_t>(hAlign));
    return h;
}
}  // namespace

size_t TextTextureCache::KeyHash::operator()(const Key& k) const {
    return HashOf(k.text, k.pixelSize, k.bold, k.outlinePx, k.wrapPx, k.hAlign);
}

size_t TextTextureCache::KeyHash::operator()(const StoredKey& k) const {
    return (*this)(ViewOf(k));
}

bool TextTextureCache::KeyEqual::operator()(const StoredKey& a, const Key& b) const {
    return a.pixelSize == b.pixelSize && a.bold == b.bold && a.outlinePx == b.outlinePx &&
           a.wrapPx == b.wrapPx && a.hAlign == b.hAlign && a.text == b.text;
}

bool TextTextureCache::KeyEqual::operator()(const StoredKey& a, const StoredKey& b) const {
    return (*this)(a, ViewOf(b));
}

TextTextureCache::~TextTextureCache() {
    for (auto& [key, entry] : entries_) Release(entry);
}

void TextTextureCache::Release(Entry& entry) {
    // Atlas pages are shared with other entries, so only an entry's own texture is destroyed.
    if (entry.texture && !entry.inAtlas) SDL_DestroyTexture(entry.texture);
    entry = Entry{};
}

size_t TextTextureCache::ownTextures() const {
    size_t n = 0;
    for (const auto& [key, entry] : entries_) n += entry.texture && !entry.inAtlas;
    return n;
}

bool TextTextureCache::FitsAtlas(const Entry& entry) const {
    return atlas_ && entry.width <= ShapeAtlas::kMaxImageWidth && entry.height <= ShapeAtlas::kMaxImageHeight;
}

void TextTextureCache::Render(const Key& key, Entry& entry) {
    ++renders_;
    // Release resets the whole entry, so the last wait is saved first; otherwise the delay would
    // never grow.
    const long wait = entry.retryWait;
    Release(entry);
    SDL_Surface* surface = FontCache::Instance().Render(key.text, key.pixelSize, key.bold, key.outlinePx,
                                                        static_cast<float>(key.wrapPx), key.hAlign);
    if (!surface) return;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = converted;
        if (!surface) return;
    }
    entry.width = surface->w;
    entry.height = surface->h;
    SDL_LockSurface(surface);
    // SDL gives the pitch in bytes and a pixel takes 4, so the division yields the row length in
    // pixels.
    if (atlas_ && atlas_->PutImage(static_cast<const uint32_t*>(surface->pixels), surface->w, surface->h,
                                   surface->pitch / 4, entry.slot)) {
        entry.inAtlas = true;
        entry.texture = entry.slot.texture;
        entry.u0 = entry.slot.u0;
        entry.v0 = entry.slot.v0;
        entry.u1 = entry.slot.u1;
        entry.v1 = entry.slot.v1;
    }
    SDL_UnlockSurface(surface);
    if (!entry.inAtlas) {
        entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        if (FitsAtlas(entry)) {
            // The atlas was full for this frame (or its first page about to grow).
            entry.retryWait = std::clamp(wait * 2, 1L, kLongestRetryWait);
            entry.retryAt = frame_ + entry.retryWait;
        }
    }
    SDL_FreeSurface(surface);
}

const TextTextureCache::Entry* TextTextureCache::Get(const Key& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        it = entries_
                 .emplace(StoredKey{std::string(key.text), key.pixelSize, key.bold, key.outlinePx, key.wrapPx,
                                    key.hAlign},
                          Entry{})
                 .first;
        // A render that fails leaves an entry without a texture and with retryAt 0, so the same
        // key answers nullptr without rendering again for as long as the entry is kept.
        Render(key, it->second);
    } else if (it->second.inAtlas ? !atlas_->Keep(it->second.slot)
                                  : it->second.retryAt > 0 && frame_ >= it->second.retryAt) {
        Render(key, it->second);  // its page was cleared for other entries, or the atlas may have room now
    }
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
}

void TextTextureCache::EndFrame() {
    ++frame_;
    // Looking for unused entries every frame would cost more than keeping them a little longer.
    if (frame_ % kSweepFrames != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With sweeps 30 frames apart, an entry last used at frame 0 survives the sweep at 180
        // (180 is not above 180) and goes at 210.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            Release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
