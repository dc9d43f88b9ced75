#include "engine/render/ShapeAtlas.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <vector>

namespace engine {

namespace {
// Texels between masks, so linear filtering never reads a neighbour.
constexpr int kPadding = 1;
// The opaque block at the first page's corner used by solid quads.
constexpr int kSolidBlock = 4;

void Append(std::string& key, float value) {
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    key.append(bytes, sizeof value);
}
}  // namespace

ShapeAtlas::ShapeAtlas(SDL_Renderer* renderer) : renderer_(renderer) {
    AddPage();
}

ShapeAtlas::~ShapeAtlas() {
    for (Page& page : pages_) SDL_DestroyTexture(page.texture);
}

std::string ShapeAtlas::KeyOf(const ShapeRaster::Shape& s) {
    std::string key;
    key.reserve(24 + s.points.size() * 8);
    key.push_back(static_cast<char>(s.op));
    key.push_back(static_cast<char>(s.part));
    key.push_back(s.closed ? 1 : 0);
    Append(key, s.offset.x);
    Append(key, s.offset.y);
    Append(key, s.size.x);
    Append(key, s.size.y);
    Append(key, s.radius);
    Append(key, s.width);
    for (const Vector2& p : s.points) {
        Append(key, p.x);
        Append(key, p.y);
    }
    return key;
}

bool ShapeAtlas::AddPage() {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSize, kSize);
    if (!texture) return false;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    pages_.push_back(Page{texture});
    ClearPage(static_cast<int>(pages_.size()) - 1);
    return true;
}

void ShapeAtlas::ClearPage(int index) {
    std::erase_if(entries_, [index](const auto& item) { return item.second.page == index; });
    Page& page = pages_[static_cast<size_t>(index)];
    page.shelfX = page.shelfY = page.shelfHeight = 0;
    if (index != 0) return;
    page.shelfX = kSolidBlock + kPadding;
    page.shelfHeight = kSolidBlock;
    std::vector<uint32_t> white(static_cast<size_t>(kSolidBlock * kSolidBlock), 0xFFFFFFFFu);
    SDL_Rect block{0, 0, kSolidBlock, kSolidBlock};
    SDL_UpdateTexture(page.texture, &block, white.data(), kSolidBlock * 4);
}

bool ShapeAtlas::Place(Page& page, int width, int height, int& x, int& y) {
    int shelfX = page.shelfX, shelfY = page.shelfY, shelfHeight = page.shelfHeight;
    if (shelfX + width > kSize) {
        shelfY += shelfHeight + kPadding;
        shelfX = 0;
        shelfHeight = 0;
    }
    if (shelfY + height > kSize) return false;
    x = shelfX;
    y = shelfY;
    page.shelfX = shelfX + width + kPadding;
    page.shelfY = shelfY;
    page.shelfHeight = std::max(shelfHeight, height);
    return true;
}

int ShapeAtlas::PageFor(int width, int height, int& x, int& y) {
    for (size_t i = 0; i < pages_.size(); ++i)
        if (Place(pages_[i], width, height, x, y)) return static_cast<int>(i);
    if (pages_.size() < kMaxPages && AddPage() && Place(pages_.back(), width, height, x, y))
        return static_cast<int>(pages_.size()) - 1;
    int oldest = 0;
    for (size_t i = 1; i < pages_.size(); ++i)
        if (pages_[i].lastUsed < pages_[static_cast<size_t>(oldest)].lastUsed) oldest = static_cast<int>(i);
    if (pages_[static_cast<size_t>(oldest)].lastUsed >= frame_) return -1;  // every page serves this frame
    if (beforeClear_) beforeClear_();
    ClearPage(oldest);
    return Place(pages_[static_cast<size_t>(oldest)], width, height, x, y) ? oldest : -1;
}

const ShapeAtlas::Entry* ShapeAtlas::Get(const ShapeRaster::Shape& shape) {
    if (pages_.empty()) return nullptr;
    std::string key = KeyOf(shape);
    if (auto it = entries_.find(key); it != entries_.end()) {
        pages_[static_cast<size_t>(it->second.page)].lastUsed = frame_;
        return &it->second;
    }
    DrawRect bounds = ShapeRaster::Bounds(shape);
    if (bounds.w > kMaxShape || bounds.h > kMaxShape) return nullptr;

    ShapeRaster::Mask mask = ShapeRaster::Rasterise(shape);
    ++rasterised_;
    Entry entry;
    entry.width = mask.width;
    entry.height = mask.height;
    entry.origin = mask.origin;
    entry.page = PageFor(mask.width, mask.height, entry.x, entry.y);
    if (entry.page < 0) return nullptr;
    Page& page = pages_[static_cast<size_t>(entry.page)];
    page.lastUsed = frame_;
    entry.texture = page.texture;
    std::vector<uint32_t> pixels(mask.coverage.size());
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (static_cast<uint32_t>(mask.coverage[i]) << 24) | 0x00FFFFFFu;
    SDL_Rect area{entry.x, entry.y, mask.width, mask.height};
    SDL_UpdateTexture(page.texture, &area, pixels.data(), mask.width * 4);
    return &entries_.emplace(std::move(key), entry).first->second;
}

}  // namespace engine
