#pragma once
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/ShapeRaster.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Textures holding the coverage masks of the shapes drawn lately, each rasterised once per shape,
// size and style and drawn as a tinted quad, so a frame of shapes is a few batched draw calls. The
// rendered texts of the text cache lie on the same pages, so shapes and texts batch together. Pages
// are added as needed up to a limit; then the page used longest ago is cleared and refilled. Pages are
// large so that a frame's masks share one texture, and its quads one draw call. When every page holds
// something the frame draws and more is new, a page of which the frame drew less than half is cleared
// once the frame is shown; when the frame drew most of every page, what did not fit stays tessellated
// rather than pushing out masks the next frame wants again. The first page starts at 1024 texels; at
// the end of a frame whose masks overflow it, it is cleared when that frame drew at most a quarter of it
// (the rest is what earlier frames drew), else made larger, empty, sized from what that frame asked
// for, up to the largest size the renderer allows (kLargestSize); a second page comes only after that.
class ShapeAtlas {
  public:
    static constexpr int kFirstSize = 1024;
    static constexpr int kSize = 2048;
    // Where the renderer allows it, the first page grows on to this, and later pages are made this
    // large.
    static constexpr int kLargestSize = 4096;
    static constexpr int kMaxPages = 2;
    // Shapes larger than this (in pixels, either way) are not kept in the atlas.
    static constexpr int kMaxShape = 256;
    // Nor are pictures (texts) larger than this.
    static constexpr int kMaxImageWidth = 1024;
    static constexpr int kMaxImageHeight = 256;

    // Where a mask lies, in texels of its page and as texture coordinates, and where the shape's
    // (0, 0) is inside it.
    struct Entry {
        SDL_Texture* texture = nullptr;
        int page = 0;
        int x = 0, y = 0, width = 0, height = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        Vector2 origin;
        // The page's clearing count when the entry was placed: a cleared page no longer holds it.
        uint32_t generation = 0;
        // The last frame that drew it (bookkeeping of the atlas, which a kept copy carries too).
        mutable long lastUsed = 0;
    };

    // Everything that changes a mask's pixels, as plain values: the points enter as their count and a
    // 64-bit digest, so looking a shape up neither allocates nor compares point lists.
    struct Key {
        uint8_t op = 0, part = 0, closed = 0;
        float offsetX = 0, offsetY = 0, sizeX = 0, sizeY = 0, radius = 0, width = 0;
        uint32_t pointCount = 0;
        uint64_t pointDigest = 0;
        bool operator==(const Key&) const = default;
    };

    explicit ShapeAtlas(SDL_Renderer* renderer);
    ~ShapeAtlas();
    ShapeAtlas(const ShapeAtlas&) = delete;
    ShapeAtlas& operator=(const ShapeAtlas&) = delete;

    // False when no texture could be made (the renderer then tessellates every shape).
    bool available() const { return !pages_.empty(); }
    // The first page.
    SDL_Texture* texture() const { return pages_.empty() ? nullptr : pages_[0].texture; }
    // Called before a page is cleared, so quads already batched are drawn with its old contents.
    void SetBeforeClear(std::function<void()> hook) { beforeClear_ = std::move(hook); }

    // The mask of the shape (given in pixels, quantised by the caller), rasterised on first use; nullptr
    // when it is too large or every page is in use by this frame.
    const Entry* Get(const ShapeRaster::Shape& shape);
    // The mask when the atlas holds it already (nothing is rasterised), else nullptr. `key` is the shape's
    // KeyOf, for a caller that needs it too and so builds it once.
    const Entry* Find(const ShapeRaster::Shape& shape) { return Find(KeyOf(shape)); }
    const Entry* Find(const Key& key);
    // Rasterises and places a mask Find did not have; nullptr when it is too large or finds no room
    // (then nothing is rasterised).
    const Entry* Make(const ShapeRaster::Shape& shape) { return Make(shape, KeyOf(shape)); }
    const Entry* Make(const ShapeRaster::Shape& shape, const Key& key);
    // Places and uploads a picture that is no shape (a rendered text, ARGB rows `pitch` texels apart)
    // with a clear texel round it; false when it is too large or no page has room this frame. The
    // caller keeps the entry and asks Keep before each use.
    bool PutImage(const uint32_t* texels, int width, int height, int pitch, Entry& out);
    // True while the page still holds `entry` (it was not cleared or grown since), marking the page used
    // this frame so it is not cleared before the frame is drawn.
    bool Keep(const Entry& entry);
    // Every page has a few opaque texels, for solid and tessellated shapes that batch with the masks:
    // the page to draw those from (`current` when it is a page, so the batch goes on; else the first),
    // and where its opaque texels lie.
    SDL_Texture* SolidPage(SDL_Texture* current) const;
    Vector2 SolidTexel(SDL_Texture* page) const;
    // Ends the frame; grows the first page when the frame's masks overflowed it.
    void EndFrame();

    // Masks rasterised since the atlas was made (a hit rasterises nothing).
    long rasterised() const { return rasterised_; }
    // Of those, masks the atlas had made before (and cleared since).
    long remade() const { return remade_; }
    size_t size() const { return entries_.size(); }
    size_t pages() const { return pages_.size(); }
    // The width (and height) of a page in texels.
    int pageSize(size_t index) const { return index < pages_.size() ? pages_[index].size : 0; }

    static Key KeyOf(const ShapeRaster::Shape& shape);
    static size_t HashOf(const Key& key) { return KeyHash()(key); }

  private:
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    struct Page {
        SDL_Texture* texture = nullptr;
        int size = kSize;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
        long lastUsed = 0;
        uint32_t generation = 0;
        // Texels placed since it was cleared, and those of them drawn this frame.
        long placedArea = 0, usedArea = 0;
    };

    SDL_Texture* MakeTexture(int size);
    bool AddPage();
    // After a frame whose masks overflowed the first page: clears it when the frame drew little of it,
    // else makes it larger.
    void FitFirstPage();
    void GrowFirstPage(long wantedArea);
    bool Place(Page& page, int width, int height, int& x, int& y);
    void ClearPage(int index);
    // Writes the entry's texels into its place on the page with a clear texel round them; `row(y, out)`
    // fills row y of the entry.
    template <typename RowWriter>
    void Upload(const Page& page, const Entry& entry, RowWriter row);
    // Finds room for an entry of this size and fills in where it lies; false when there is none.
    bool Reserve(int width, int height, Entry& entry);
    // A page with room for the mask, clearing the least recently used one when all are full; -1 if none.
    int PageFor(int width, int height, int& x, int& y);
    // Marks the entry (on its page) drawn this frame.
    void Use(const Entry& entry);
    // After a frame that found no room: the page whose texels the frame drew least, when it drew less
    // than half of them; -1 when every page is mostly in use (clearing one would only make its masks
    // again next frame).
    int PageToClear() const;

    SDL_Renderer* renderer_;
    std::vector<Page> pages_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    // The entries found lately, by a few bits of their key's hash: most lookups of a frame end here,
    // without walking the map's buckets. Cleared with their page.
    struct Recent {
        Key key;
        const Entry* entry = nullptr;
    };
    std::vector<Recent> recent_ = std::vector<Recent>(4096);
    // Reused from mask to mask, so rasterising allocates nothing once they have grown.
    ShapeRaster::Mask mask_;
    std::vector<uint32_t> texels_;
    std::function<void()> beforeClear_;
    long frame_ = 1;
    // Texels of the entries that found no room on the first page this frame, for sizing its growth.
    long overflowArea_ = 0;
    static constexpr int kGrowthStep = 256;
    int largest_ = kSize;  // the largest page the renderer takes, up to kLargestSize
    size_t filling_ = 0;   // the page that took the last entry
    bool growFirstPage_ = false;
    // Set when an entry found no room because every page served the frame; one is cleared after it.
    bool clearOneAfterFrame_ = false;
    // At most one such clearing a second, so a frame that wants more than the pages hold does not
    // make everything again every frame.
    static constexpr long kFramesBetweenClears = 60;
    long clearedAfterFrame_ = -kFramesBetweenClears;
    long rasterised_ = 0;
    long remade_ = 0;
    std::unordered_set<size_t> made_;  // the key hashes of every mask made
};

}  // namespace engine
