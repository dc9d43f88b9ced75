#pragma once
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Rendered text as white textures (the renderer tints them), keyed by everything that changes the
// pixels: text, pixel size, weight, outline, wrap width and line alignment. Colour is not part of the
// key, so unchanged text costs nothing per frame whatever its colour does. Entries unused for a
// while are released.
class TextTextureCache {
  public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        long lastUsed = 0;
    };
    struct Key {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
        int outlinePx = 0;
        int wrapPx = 0;
        int hAlign = 0;
        bool operator==(const Key&) const = default;
    };

    explicit TextTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextTextureCache();
    TextTextureCache(const TextTextureCache&) = delete;
    TextTextureCache& operator=(const TextTextureCache&) = delete;

    // The texture for the key, rendered on first use; nullptr when the font is missing.
    const Entry* Get(const Key& key);
    // Advances the frame counter; every `kSweepFrames` frames drops the entries not used in the last
    // `kKeepFrames` frames.
    void EndFrame();
    size_t size() const { return entries_.size(); }
    // Texts rendered to textures since the cache was made (a cache hit renders nothing).
    long renders() const { return renders_; }

    static constexpr long kKeepFrames = 180;
    static constexpr long kSweepFrames = 30;

  private:
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    long frame_ = 0;
    long renders_ = 0;
};

}  // namespace engine
