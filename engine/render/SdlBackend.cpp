#include "engine/render/SdlBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/FontCache.h"
#include "engine/render/ImageCache.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Tessellator.h"
#include "engine/render/TextTextureCache.h"

namespace engine {

// Maps a command's local coordinates to window pixels: the command's transform, then its space
// (the camera for world, the letterbox for UI).
struct SdlBackend::Mapper {
    Affine2D space;   // space -> pixels
    Affine2D full;    // local -> pixels
    bool yUp = false; // world space: larger y is higher on screen

    Vector2 Pixel(Vector2 p) const { return full.Apply(p); }
    // Pixels per local unit (geometric mean of the two axes).
    float Scale() const { return std::sqrt(std::fabs(full.a * full.d - full.b * full.c)); }
};

namespace {
SDL_Color ToSdl(Color c) { return SDL_Color{c.R8(), c.G8(), c.B8(), c.A8()}; }

DrawRect Inset(const DrawRect& r, float by) {
    float bx = std::min(by, std::fabs(r.w) * 0.5f), byy = std::min(by, std::fabs(r.h) * 0.5f);
    return {r.x + bx, r.y + byy, r.w - 2 * bx, r.h - 2 * byy};
}

std::vector<Vector2> ToPixels(const std::vector<Vector2>& local, const Affine2D& full) {
    std::vector<Vector2> out;
    out.reserve(local.size());
    for (const Vector2& p : local) out.push_back(full.Apply(p));
    return out;
}

bool SameRect(const DrawRect& a, const DrawRect& b) { return a == b; }
}  // namespace

SdlBackend::SdlBackend(SDL_Renderer* renderer)
    : renderer_(renderer),
      images_(std::make_unique<ImageCache>(renderer)),
      textCache_(std::make_unique<TextTextureCache>(renderer)) {}

SdlBackend::~SdlBackend() = default;

void SdlBackend::BeginFrame(const FrameView& view) {
    view_ = view;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    letterbox_ = Letterbox(w, h);
    triangles_ = 0;
    drawCalls_ = 0;
    batch_.Clear();
    batchTexture_ = nullptr;
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipSet_ = false;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const DrawRect& vp = letterbox_.viewport();
    SDL_Rect area{static_cast<int>(vp.x), static_cast<int>(vp.y), static_cast<int>(vp.w), static_cast<int>(vp.h)};
    SDL_SetRenderDrawColor(renderer_, view.background.R8(), view.background.G8(), view.background.B8(), 255);
    SDL_RenderFillRect(renderer_, &area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlBackend::Draw(const DrawList& sorted) {
    const DrawRect& vp = letterbox_.viewport();
    float ppu = vp.h / (2.0f * std::max(view_.orthographicSize, 1e-4f));
    Affine2D world{ppu, 0, 0, -ppu, vp.x + vp.w * 0.5f - view_.cameraPosition.x * ppu,
                   vp.y + vp.h * 0.5f + view_.cameraPosition.y * ppu};
    Affine2D ui{vp.w / Letterbox::kDesignWidth, 0, 0, vp.h / Letterbox::kDesignHeight, vp.x, vp.y};
    for (const DrawCommand& c : sorted.commands()) {
        Mapper map;
        map.yUp = c.space == DrawSpace::World;
        map.space = map.yUp ? world : ui;
        map.full = map.space * c.transform;
        SetClip(c, map);
        switch (c.op) {
            case DrawOp::Text: DrawText(c, map); break;
            case DrawOp::Image: DrawImage(c, map); break;
            default: DrawCommandGeometry(c, map); break;
        }
    }
    Flush();
}

void SdlBackend::SetClip(const DrawCommand& c, const Mapper& map) {
    DrawRect clip = letterbox_.viewport();
    if (c.hasClip) {
        Vector2 a = map.space.Apply({c.clip.x, c.clip.y});
        Vector2 b = map.space.Apply({c.clip.x + c.clip.w, c.clip.y + c.clip.h});
        DrawRect r{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
        clip = DrawRect::Intersect(clip, r);
    }
    // Whole pixels, so the same clip compares equal from command to command.
    clip = {std::round(clip.x), std::round(clip.y), std::round(clip.w), std::round(clip.h)};
    if (clipSet_ && SameRect(clip, currentClip_)) return;
    Flush();
    SDL_Rect r{static_cast<int>(clip.x), static_cast<int>(clip.y), static_cast<int>(clip.w), static_cast<int>(clip.h)};
    SDL_RenderSetClipRect(renderer_, &r);
    currentClip_ = clip;
    clipSet_ = true;
}

void SdlBackend::UseTexture(SDL_Texture* texture) {
    if (texture != batchTexture_) {
        Flush();
        batchTexture_ = texture;
    }
}

void SdlBackend::Flush() {
    if (batch_.empty()) return;
    SDL_RenderGeometry(renderer_, batchTexture_, batch_.vertices.data(), static_cast<int>(batch_.vertices.size()),
                       batch_.indices.data(), static_cast<int>(batch_.indices.size()));
    triangles_ += batch_.indices.size() / 3;
    ++drawCalls_;
    batch_.Clear();
}

void SdlBackend::DrawCommandGeometry(const DrawCommand& c, const Mapper& map) {
    UseTexture(nullptr);
    float scale = map.Scale();
    std::vector<Vector2> contour;
    bool closed = true;
    switch (c.op) {
        case DrawOp::Rect: contour = Tessellator::RectContour(c.rect); break;
        case DrawOp::RoundRect: {
            int seg = std::max(2, Tessellator::SegmentsForRadius(c.radius * scale) / 4);
            contour = Tessellator::RoundRectContour(c.rect, c.radius, seg);
            break;
        }
        case DrawOp::Ellipse:
            contour = Tessellator::EllipseContour(
                c.rect, Tessellator::SegmentsForRadius(std::max(std::fabs(c.rect.w), std::fabs(c.rect.h)) * 0.5f * scale));
            break;
        case DrawOp::Polygon: contour = c.points; break;
        case DrawOp::Polyline:
            Tessellator::Stroke(ToPixels(c.points, map.full), c.closed, c.lineWidth * scale, ToSdl(c.color), true, batch_);
            return;
        default: return;
    }
    if (c.filled && c.color.a > 0) Tessellator::Fill(ToPixels(contour, map.full), ToSdl(c.color), true, batch_);
    if (c.outlineWidth > 0 && c.outlineColor.a > 0) {
        // Outlines of boxes lie inside the box, so an outlined sprite keeps its size.
        std::vector<Vector2> line = contour;
        float half = c.outlineWidth * 0.5f;
        if (c.op == DrawOp::Rect) line = Tessellator::RectContour(Inset(c.rect, half));
        else if (c.op == DrawOp::RoundRect)
            line = Tessellator::RoundRectContour(Inset(c.rect, half), std::max(0.0f, c.radius - half),
                                                 std::max(2, Tessellator::SegmentsForRadius(c.radius * scale) / 4));
        else if (c.op == DrawOp::Ellipse)
            line = Tessellator::EllipseContour(Inset(c.rect, half), static_cast<int>(contour.size()));
        Tessellator::Stroke(ToPixels(line, map.full), closed, c.outlineWidth * scale, ToSdl(c.outlineColor), true,
                            batch_);
    }
}

void SdlBackend::DrawPlaceholder(const DrawCommand& c, const Mapper& map, DrawRect box) {
    UseTexture(nullptr);
    Tessellator::Fill(ToPixels(Tessellator::RectContour(box), map.full), ToSdl(Color::magenta()), false, batch_);
}

void SdlBackend::DrawText(const DrawCommand& c, const Mapper& map) {
    const TextStyle& st = c.textStyle;
    float scale = map.Scale();
    int px = static_cast<int>(std::lround(st.fontSize * scale));
    if (px < 2) return;  // too small to read (a popup shrinking away)
    px = std::min(px, 512);
    if (!FontCache::Instance().Available()) {
        if (reportedText_.insert(c.owner).second)
            Log::Error("text of object '" + (c.owner.empty() ? std::string("?") : c.owner) + "': font '" +
                       FontCache::Instance().FontPath() + "' missing, drawn as a magenta box");
        DrawRect box = c.rect;
        if (box.w <= 0 || box.h <= 0) {
            Vector2 size = FontCache::Instance().Measure(c.text, st.fontSize, st.bold);
            box = {c.rect.x - size.x * 0.5f, c.rect.y - size.y * 0.5f, size.x, size.y};
        }
        DrawPlaceholder(c, map, box);
        return;
    }
    int hAlign = static_cast<int>(st.align) % 3, vAlign = static_cast<int>(st.align) / 3;
    TextTextureCache::Key key{c.text, px, st.bold, 0,
                              st.wrap && c.rect.w > 0 ? static_cast<int>(c.rect.w * scale) : 0, hAlign};
    const TextTextureCache::Entry* main = textCache_->Get(key);
    if (!main) return;  // nothing visible (only spaces)
    float lw = main->width / scale, lh = main->height / scale;
    const DrawRect& box = c.rect;
    float x0 = box.x + (box.w - lw) * 0.5f * hAlign;
    // Corners of a texture-sized quad whose top-left is at (x, top), in local units.
    auto quad = [&](float x, float top, float w, float h, Vector2 out[4]) {
        float bottom = map.yUp ? top - h : top + h;
        Vector2 local[4] = {{x, top}, {x + w, top}, {x + w, bottom}, {x, bottom}};
        for (int i = 0; i < 4; ++i) out[i] = map.Pixel(local[i]);
    };
    float top = map.yUp ? box.y + box.h - (box.h - lh) * 0.5f * vAlign : box.y + (box.h - lh) * 0.5f * vAlign;
    if (st.outlineWidth > 0 && st.outlineColor.a > 0) {
        TextTextureCache::Key outlineKey = key;
        outlineKey.outlinePx = std::max(1, static_cast<int>(std::lround(st.outlineWidth * scale)));
        if (const TextTextureCache::Entry* outline = textCache_->Get(outlineKey)) {
            float o = outlineKey.outlinePx / scale;
            Vector2 corners[4];
            quad(x0 - o, map.yUp ? top + o : top - o, outline->width / scale, outline->height / scale, corners);
            UseTexture(outline->texture);
            Tessellator::TexturedQuad(corners, ToSdl(st.outlineColor), false, batch_);
        }
    }
    if (st.color.a > 0) {
        Vector2 corners[4];
        quad(x0, top, lw, lh, corners);
        UseTexture(main->texture);
        Tessellator::TexturedQuad(corners, ToSdl(st.color), false, batch_);
    }
}

void SdlBackend::DrawImage(const DrawCommand& c, const Mapper& map) {
    SDL_Texture* tex = images_->Get(c.text, c.owner);
    if (!tex) {
        DrawPlaceholder(c, map, c.rect);
        return;
    }
    const DrawRect& r = c.rect;
    float top = map.yUp ? r.y + r.h : r.y, bottom = map.yUp ? r.y : r.y + r.h;
    Vector2 local[4] = {{r.x, top}, {r.x + r.w, top}, {r.x + r.w, bottom}, {r.x, bottom}};
    Vector2 corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = map.Pixel(local[i]);
    UseTexture(tex);
    Tessellator::TexturedQuad(corners, ToSdl(c.color), c.flipX, batch_);
}

bool SdlBackend::EndFrame(const std::string& screenshotPath) {
    Flush();
    bool ok = true;
    if (!screenshotPath.empty()) ok = Screenshot::Save(renderer_, screenshotPath);
    auto start = std::chrono::steady_clock::now();
    SDL_RenderPresent(renderer_);
    presentMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    textCache_->EndFrame();
    return ok;
}

}  // namespace engine
