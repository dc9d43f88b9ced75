#include "engine/render/ShapeAtlas.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Texels between masks, so linear filtering never reads a neighbour.
constexpr int kPadding = 1;
// The opaque block at each page's corner used by solid quads.
constexpr int kSolidBlock = 4;

// Mixes the bits of a float into a 64-bit digest, a word at a time (-0 and 0 differ, which only costs a
// second mask).
uint64_t Mix(uint64_t digest, float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    digest = (digest ^ bits) * 0x9E3779B97F4A7C15ULL;
    // The multiplication carries bits only upwards, so the shift brings high bits back down to the
    // low ones that pick a slot in recent_.
    return digest ^ (digest >> 29);
}
}  // namespace

ShapeAtlas::ShapeAtlas(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width >= kLargestSize &&
        info.max_texture_height >= kLargestSize)
        largest_ = kLargestSize;
    if (SDL_Texture* texture = MakeTexture(kFirstSize)) {
        pages_.push_back(Page{texture, kFirstSize});
        ClearPage(0);
    }
}

// Must run while the renderer still exists, since SDL frees a renderer's textures together with
// it.
ShapeAtlas::~ShapeAtlas() {
    for (Page& page : pages_) SDL_DestroyTexture(page.texture);
}

ShapeAtlas::Key ShapeAtlas::KeyOf(const ShapeRaster::Shape& s) {
    Key key;
    key.op = static_cast<uint8_t>(s.op);
    key.part = static_cast<uint8_t>(s.part);
    key.closed = s.closed ? 1 : 0;
    key.offsetX = s.offset.x;
    key.offsetY = s.offset.y;
    key.sizeX = s.size.x;
    key.sizeY = s.size.y;
    key.radius = s.radius;
    key.width = s.width;
    key.pointCount = static_cast<uint32_t>(s.points.size());
    uint64_t digest = 0xcbf29ce484222325ULL;
    // Each step feeds on the previous digest, so the same points in another order give another
    // key.
    for (const Vector2& p : s.points) digest = Mix(Mix(digest, p.x), p.y);
    key.pointDigest = digest;
    return key;
}

size_t ShapeAtlas::KeyHash::operator()(const Key& k) const {
    // The small fields go into separate high bytes, clear of the 32-bit point count, so they do
    // not cancel each other out.
    uint64_t h = k.pointDigest ^ (static_cast<uint64_t>(k.op) << 56) ^ (static_cast<uint64_t>(k.part) << 48) ^
                 (static_cast<uint64_t>(k.closed) << 40) ^ k.pointCount;
    for (float v : {k.offsetX, k.offsetY, k.sizeX, k.sizeY, k.radius, k.width}) h = Mix(h, v);
    return static_cast<size_t>(h);
}

SDL_Texture* ShapeAtlas::MakeTexture(int size) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size, size);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

bool ShapeAtlas::AddPage() {
    SDL_Texture* texture = MakeTexture(largest_);
    if (!texture) return false;
    pages_.push_back(Page{texture, largest_});
    ClearPage(static_cast<int>(pages_.size()) - 1);
    return true;
}

void ShapeAtlas::FitFirstPage() {
    // What the frame drew from the page and what found no room on it. When that fills at most a quarter
    // of the page, the rest is masks and texts drawn before and no longer: the page is cleared rather
    // than grown, and what the frame wants is made again onto it. (Its shelves leave gaps, so a page
    // holds about half its area; a quarter leaves room for what comes next.)
    const long wanted = pages_[0].usedArea + overflowArea_;
    if (4 * wanted <= static_cast<long>(pages_[0].size) * pages_[0].size) {
        if (beforeClear_) beforeClear_();
        ClearPage(0);
        return;
    }
    GrowFirstPage(wanted);
}

void ShapeAtlas::GrowFirstPage(long wantedArea) {
    // The renderer takes a page's whole memory when it is made, so the page is sized from what the
    // frame asked for: three times that area, as the shelves leave gaps and shapes still to come should
    // not make it grow again (a growth makes every mask on it again once), and at least a step larger
    // than it was.
    const double wanted = 3.0 * static_cast<double>(wantedArea);
    const int steps = static_cast<int>(std::ceil(std::sqrt(wanted) / kGrowthStep));
    const int size = std::clamp(steps * kGrowthStep, pages_[0].size + kGrowthStep, largest_);
    SDL_Texture* texture = MakeTexture(size);
    if (!texture) {
        // The page stays as large as it is, and the masks that do not fit are tessellated.
        largest_ = pages_[0].size;
        return;
    }
    SDL_DestroyTexture(pages_[0].texture);
    pages_[0].texture = texture;
    pages_[0].size = size;
    ClearPage(0);
    Log::Info("render: the shape atlas's first page grows to " + std::to_string(size) + " texels");
}

void ShapeAtlas::EndFrame() {
    ++frame_;
    if (growFirstPage_) FitFirstPage();
    growFirstPage_ = false;
    overflowArea_ = 0;
    if (clearOneAfterFrame_ && pages_.size() > 1 && frame_ - clearedAfterFrame_ >= kFramesBetweenClears) {
        // Every page held something the frame drew, so none could be cleared for what was new. Now that
        // the frame is shown one can, when the frame drew little of it: its entries that are still
        // wanted are made again next frame. A page the frame mostly drew stays, and what found no room
        // is tessellated, so a frame wanting more than the pages hold makes nothing again.
        if (const int page = PageToClear(); page >= 0) {
            clearedAfterFrame_ = frame_;
            if (beforeClear_) beforeClear_();
            ClearPage(page);
        }
    }
    clearOneAfterFrame_ = false;
    for (Page& page : pages_) page.usedArea = 0;
}

int ShapeAtlas::PageToClear() const {
    int best = -1;
    double bestShare = 0.5;
    for (size_t i = 0; i < pages_.size(); ++i) {
        const Page& page = pages_[i];
        const double share = page.placedArea > 0
                                 ? static_cast<double>(page.usedArea) / static_cast<double>(page.placedArea)
                                 : 1.0;
        if (share < bestShare) {
            bestShare = share;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void ShapeAtlas::Use(const Entry& entry) {
    Page& page = pages_[static_cast<size_t>(entry.page)];
    page.lastUsed = frame_;
    if (entry.lastUsed == frame_) return;
    entry.lastUsed = frame_;
    page.usedArea += static_cast<long>(entry.width) * entry.height;
}

SDL_Texture* ShapeAtlas::SolidPage(SDL_Texture* current) const {
    for (const Page& page : pages_)
        if (page.texture == current) return current;
    return texture();
}

Vector2 ShapeAtlas::SolidTexel(SDL_Texture* texture) const {
    float size = 1.0f;
    for (const Page& page : pages_)
        if (page.texture == texture) size = static_cast<float>(page.size);
    return {1.5f / size, 1.5f / size};
}

void ShapeAtlas::ClearPage(int index) {
    for (Recent& recent : recent_)
        if (recent.entry && recent.entry->page == index) recent = {};
    std::erase_if(entries_, [index](const auto& item) { return item.second.page == index; });
    Page& page = pages_[static_cast<size_t>(index)];
    page.shelfX = page.shelfY = page.shelfHeight = 0;
    page.placedArea = page.usedArea = 0;
    ++page.generation;
    filling_ = static_cast<size_t>(index);  // the page with the most room
    page.shelfX = kSolidBlock + kPadding;
    page.shelfHeight = kSolidBlock;
    std::vector<uint32_t> white(static_cast<size_t>(kSolidBlock * kSolidBlock), 0xFFFFFFFFu);
    SDL_Rect block{0, 0, kSolidBlock, kSolidBlock};
    SDL_UpdateTexture(page.texture, &block, white.data(), kSolidBlock * 4);
}

// Fills shelves from left to right and stacks them downwards. On a fresh first page a 30x20 mask
// goes to (5, 0) and moves the cursor to x = 36; the next shelf would start at y = 21. The page is
// changed only on success, so a smaller mask can still use the space a larger one did not fit.
bool ShapeAtlas::Place(Page& page, int width, int height, int& x, int& y) {
    int shelfX = page.shelfX, shelfY = page.shelfY, shelfHeight = page.shelfHeight;
    if (shelfX + width > page.size) {
        shelfY += shelfHeight + kPadding;
        shelfX = 0;
        shelfHeight = 0;
    }
    if (shelfY + height > page.size) return false;
    x = shelfX;
    y = shelfY;
    page.shelfX = shelfX + width + kPadding;
    page.shelfY = shelfY;
    page.shelfHeight = std::max(shelfHeight, height);
    return true;
}

int ShapeAtlas::PageFor(int width, int height, int& x, int& y) {
    // The page that took the last entry first: the entries of a frame then lie on one page after the
    // other in drawing order, and their quads batch, instead of small ones filling the gaps of a page
    // that is full for larger ones.
    if (filling_ < pages_.size() && Place(pages_[filling_], width, height, x, y))
        return static_cast<int>(filling_);
    for (size_t i = 0; i < pages_.size(); ++i)
        if (i != filling_ && Place(pages_[i], width, height, x, y)) return static_cast<int>(filling_ = i);
    if (pages_.size() == 1 && pages_[0].size < largest_) {
        // Masks planned for this frame lie on it: the first page grows once the frame is drawn. One
        // page as large as the renderer allows batches a frame's quads better than two.
        growFirstPage_ = true;
        overflowArea_ += static_cast<long>(width) * height;
        return -1;
    }
    if (pages_.size() < kMaxPages && AddPage() && Place(pages_.back(), width, height, x, y))
        return static_cast<int>(filling_ = pages_.size() - 1);
    int oldest = 0;
    for (size_t i = 1; i < pages_.size(); ++i)
        if (pages_[i].lastUsed < pages_[static_cast<size_t>(oldest)].lastUsed) oldest = static_cast<int>(i);
    // A page the last frame drew from is kept too: the masks are looked up in drawing order, so this
    // frame's later commands are likely to want it again.
    if (pages_[static_cast<size_t>(oldest)].lastUsed >= frame_ - 1) {
        clearOneAfterFrame_ = true;  // every page serves this frame or the last
        return -1;
    }
    if (beforeClear_) beforeClear_();
    ClearPage(oldest);
    return Place(pages_[filling_], width, height, x, y) ? oldest : -1;
}

template <typename RowWriter>
void ShapeAtlas::Upload(const Page& page, const Entry& entry, RowWriter row) {
    // The entry goes up with a clear texel all round: after a page is reused the gaps between entries
    // still hold older entries' texels, and filtering at a quad's edge reads half a texel into the gap.
    const int x0 = std::max(entry.x - kPadding, 0), y0 = std::max(entry.y - kPadding, 0);
    // For a 30x20 entry at (5, 0) the area is x 4 to 36 and y 0 to 21, so 32x21 texels are
    // uploaded and the solid block stays untouched.
    const int x1 = std::min(entry.x + entry.width + kPadding, page.size);
    const int y1 = std::min(entry.y + entry.height + kPadding, page.size);
    const int width = x1 - x0, height = y1 - y0;
    // Transparent but white, so filtering at an edge fades the alpha without darkening the colour.
    texels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0x00FFFFFFu);
    for (int y = 0; y < entry.height; ++y)
        row(y, texels_.data() + static_cast<size_t>(entry.y - y0 + y) * static_cast<size_t>(width) +
                   static_cast<size_t>(entry.x - x0));
    SDL_Rect area{x0, y0, width, height};
    SDL_UpdateTexture(page.texture, &area, texels_.data(), width * 4);
}

bool ShapeAtlas::Reserve(int width, int height, Entry& entry) {
    entry.width = width;
    entry.height = height;
    entry.page = PageFor(width, height, entry.x, entry.y);
    if (entry.page < 0) return false;
    Page& page = pages_[static_cast<size_t>(entry.page)];
    page.placedArea += static_cast<long>(width) * height;
    Use(entry);
    entry.texture = page.texture;
    entry.generation = page.generation;
    const float size = static_cast<float>(page.size);
    entry.u0 = static_cast<float>(entry.x) / size;
    entry.v0 = static_cast<float>(entry.y) / size;
    entry.u1 = static_cast<float>(entry.x + entry.width) / size;
    entry.v1 = static_cast<float>(entry.y + entry.height) / size;
    return true;
}

bool ShapeAtlas::PutImage(const uint32_t* texels, int width, int height, int pitch, Entry& out) {
    if (pages_.empty() || width <= 0 || height <= 0 || width > kMaxImageWidth || height > kMaxImageHeight)
        return false;
    Entry entry;
    if (!Reserve(width, height, entry)) return false;
    Upload(pages_[static_cast<size_t>(entry.page)], entry, [&](int y, uint32_t* row) {
        // The pitch counts texels here, as the pointer is to 32-bit values, whereas
        // SDL_UpdateTexture takes bytes.
        std::memcpy(row, texels + static_cast<size_t>(y) * static_cast<size_t>(pitch),
                    static_cast<size_t>(width) * sizeof(uint32_t));
    });
    out = entry;
    return true;
}

bool ShapeAtlas::Keep(const Entry& entry) {
    if (entry.page < 0 || static_cast<size_t>(entry.page) >= pages_.size()) return false;
    if (pages_[static_cast<size_t>(entry.page)].generation != entry.generation) return false;
    Use(entry);
    return true;
}

const ShapeAtlas::Entry* ShapeAtlas::Get(const ShapeRaster::Shape& shape) {
    const Key key = KeyOf(shape);
    if (const Entry* entry = Find(key)) return entry;
    return Make(shape, key);
}

const ShapeAtlas::Entry* ShapeAtlas::Find(const Key& key) {
    if (pages_.empty()) return nullptr;
    Recent& recent = recent_[KeyHash()(key) % recent_.size()];
    if (recent.entry && recent.key == key && Keep(*recent.entry)) return recent.entry;
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    Use(it->second);
    recent = {key, &it->second};
    return &it->second;
}

const ShapeAtlas::Entry* ShapeAtlas::Make(const ShapeRaster::Shape& shape, const Key& key) {
    if (pages_.empty()) return nullptr;
    DrawRect bounds = ShapeRaster::Bounds(shape);
    if (bounds.w > kMaxShape || bounds.h > kMaxShape) return nullptr;
    // Room first: a mask with nowhere to go is not worth rasterising.
    ShapeRaster::MeasureInto(shape, mask_);
    Entry entry;
    if (!Reserve(mask_.width, mask_.height, entry)) return nullptr;
    ShapeRaster::RasteriseInto(shape, mask_);
    ++rasterised_;
    entry.origin = mask_.origin;
    Upload(pages_[static_cast<size_t>(entry.page)], entry, [this, &entry](int y, uint32_t* out) {
        const uint8_t* coverage =
            mask_.coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(entry.width);
        for (int x = 0; x < entry.width; ++x)
            out[x] = (static_cast<uint32_t>(coverage[x]) << 24) | 0x00FFFFFFu;
    });
    if (!made_.insert(KeyHash()(key)).second) ++remade_;
    const Entry* placed = &entries_.insert_or_assign(key, entry).first->second;
    recent_[KeyHash()(key) % recent_.size()] = {key, placed};
    return placed;
}

}  // namespace engine
