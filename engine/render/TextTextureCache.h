#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/ShapeAtlas.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Rendered text as white pictures (the renderer tints them), keyed by everything that changes the
// pixels: text, pixel size, weight, outline, wrap width and line alignment. Colour is not part of the
// key, so unchanged text costs nothing per frame whatever its colour does. With an atlas the pictures
// lie on its pages, so texts batch with each other and with shapes; a text too large for it, or met
// while the atlas is full for the frame, gets a texture of its own. Entries unused for a while are
// released.
class TextTextureCache {
  public:
    struct Entry {
        SDL_Texture* texture = nullptr;  // an atlas page, or the entry's own texture
        int width = 0, height = 0;
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // where the picture lies on the texture
        long lastUsed = 0;
        bool inAtlas = false;
        ShapeAtlas::Entry slot;  // where it lies in the atlas, when it is there
        // A text the atlas had no room for when it was rendered tries again at this frame, waiting
        // twice as long after each refusal.
        long retryAt = 0, retryWait = 0;
    };
    template <class Text>
    struct BasicKey {
        Text text;
        int pixelSize = 0;
        bool bold = false;
        int outlinePx = 0;
        int wrapPx = 0;
        int hAlign = 0;
    };
    // The key of a lookup; the text is only looked at, so a lookup copies nothing.
    using Key = BasicKey<std::string_view>;

    // Without an atlas every text gets a texture of its own.
    explicit TextTextureCache(SDL_Renderer* renderer, ShapeAtlas* atlas = nullptr)
        : renderer_(renderer), atlas_(atlas) {}
    ~TextTextureCache();
    TextTextureCache(const TextTextureCache&) = delete;
    TextTextureCache& operator=(const TextTextureCache&) = delete;

    // The picture for the key, rendered on first use (and again when its atlas page was cleared);
    // nullptr when the font is missing or nothing is visible.
    const Entry* Get(const Key& key);
    // Advances the frame counter; every `kSweepFrames` frames drops the entries not used in the last
    // `kKeepFrames` frames.
    void EndFrame();
    size_t size() const { return entries_.size(); }
    // Texts rendered since the cache was made (a cache hit renders nothing).
    long renders() const { return renders_; }
    // How many of the entries have a texture of their own.
    size_t ownTextures() const;

    static constexpr long kKeepFrames = 180;
    static constexpr long kSweepFrames = 30;
    static constexpr long kLongestRetryWait = 240;

  private:
    // The stored key, owning its text.
    using StoredKey = BasicKey<std::string>;
    static Key ViewOf(const StoredKey& k) {
        return {k.text, k.pixelSize, k.bold, k.outlinePx, k.wrapPx, k.hAlign};
    }
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(const Key& k) const;
        size_t operator()(const StoredKey& k) const;
    };
    struct KeyEqual {
        using is_transparent = void;
        bool operator()(const StoredKey& a, const Key& b) const;
        bool operator()(const Key& a, const StoredKey& b) const { return (*this)(b, a); }
        bool operator()(const StoredKey& a, const StoredKey& b) const;
    };
    void Render(const Key& key, Entry& entry);
    bool FitsAtlas(const Entry& entry) const;
    static void Release(Entry& entry);

    SDL_Renderer* renderer_;
    ShapeAtlas* atlas_;
    std::unordered_map<StoredKey, Entry, KeyHash, KeyEqual> entries_;
    long frame_ = 0;
    long renders_ = 0;
};

}  // namespace engine
