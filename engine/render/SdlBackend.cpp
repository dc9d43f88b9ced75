#include "engine/render/SdlBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/FontCache.h"
#include "engine/render/ImageCache.h"
#include "engine/render/Screenshot.h"
#include "engine/render/ShapeAtlas.h"
#include "engine/render/Tessellator.h"
#include "engine/render/TextTextureCache.h"

namespace engine {

// Maps a command's local coordinates to window pixels: the command's transform, then its space
// (the camera for world, the letterbox for UI).
struct SdlBackend::Mapper {
    Affine2D space;    // space -> pixels
    Affine2D full;     // local -> pixels
    bool yUp = false;  // world space: larger y is higher on screen

    Vector2 Pixel(Vector2 p) const { return full.Apply(p); }
    // Pixels per local unit (geometric mean of the two axes).
    float Scale() const { return std::sqrt(std::fabs(full.a * full.d - full.b * full.c)); }
};

namespace {
SDL_Color ToSdl(Color c) {
    return SDL_Color{c.R8(), c.G8(), c.B8(), c.A8()};
}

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

bool SameRect(const DrawRect& a, const DrawRect& b) {
    return a == b;
}
}  // namespace

SdlBackend::SdlBackend(SDL_Renderer* renderer, bool useAtlas)
    : renderer_(renderer), images_(std::make_unique<ImageCache>(renderer)) {
    if (useAtlas) {
        atlas_ = std::make_unique<ShapeAtlas>(renderer);
        if (atlas_->available()) {
            atlas_->SetBeforeClear([this] { Flush(); });
        } else {
            Log::Warning(std::string("render: no shape atlas (") + SDL_GetError() +
                         "), shapes are tessellated and texts get textures of their own");
            atlas_.reset();
        }
    }
    textCache_ = std::make_unique<TextTextureCache>(renderer, atlas_.get());
}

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
    batchOpaque_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipSet_ = false;
    clipPending_ = false;
    culled_ = 0;
    // The picture's background by clearing (no pixel is shaded for it), then the bars around the
    // 16:9 picture, when the output has any, painted black.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, view.background.R8(), view.background.G8(), view.background.B8(), 255);
    SDL_RenderClear(renderer_);
    const DrawRect& vp = letterbox_.viewport();
    const int left = static_cast<int>(vp.x), top = static_cast<int>(vp.y);
    const int right = left + static_cast<int>(vp.w), bottom = top + static_cast<int>(vp.h);
    SDL_Rect bars[4] = {{0, 0, w, top},
                        {0, bottom, w, h - bottom},
                        {0, top, left, bottom - top},
                        {right, top, w - right, bottom - top}};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

namespace {
constexpr float kQuantum = 0.25f;  // shapes are kept in the atlas to a quarter of a pixel
// An outline's empty inside is left out of its quad only when it is at least this large (in texels):
// six more triangles cost more than a small empty square.
constexpr float kLeastInside = 32 * 32;
// An opaque plain box drawn untextured costs a draw call of its own: worth it from this share of the
// picture up.
constexpr float kLeastOpaqueShare = 1.0f / 16;

float Quantise(float v) {
    return std::round(v / kQuantum) * kQuantum;
}

// Box sizes above 32 pixels are kept in 32 steps per doubling (1 pixel between 32 and 64, 2 between
// 64 and 128, ...) and their quads stretched to the exact size, at most by 1/64: a growing shape
// (an explosion, a popup) then needs a few dozen masks, not one for every frame it grows.
float QuantiseSize(float v) {
    constexpr float kFine = 32.0f;
    if (v <= kFine) return Quantise(v);
    const float step = std::exp2(std::floor(std::log2(v))) / kFine;
    return std::round(v / step) * step;
}

// How much the exact size is larger than the mask's.
float Stretch(float exact, float kept) {
    return kept > 0 ? exact / kept : 1.0f;
}

DrawRect Normalised(DrawRect r) {
    if (r.w < 0) r = {r.x + r.w, r.y, -r.w, r.h};
    if (r.h < 0) r = {r.x, r.y + r.h, r.w, -r.h};
    return r;
}

bool IsBox(DrawOp op) {
    return op == DrawOp::Rect || op == DrawOp::RoundRect || op == DrawOp::Ellipse;
}
}  // namespace

void SdlBackend::Draw(const DrawList& sorted) {
    // Masks first: a mask uploaded after quads that read its page were queued would make the driver
    // finish those quads before the upload, stalling the frame.
    PlanShapes(sorted);
    const DrawList::CommandView commands = sorted.commands();
    for (size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& c = commands[i];
        const Mapper& map = maps_[i];
        if (hidden_[i]) {
            ++culled_;
            continue;
        }
        BeginCommand(clips_[i]);
        switch (c.op) {
            case DrawOp::Text:
                DrawText(c, map, textPlans_[i]);
                break;
            case DrawOp::Image:
                DrawImage(c, map);
                break;
            default:
                DrawCommandGeometry(c, map, plans_[2 * i], plans_[2 * i + 1]);
                break;
        }
        EndCommand();
    }
    Flush();
}

DrawRect SdlBackend::ClipFor(const DrawCommand& c, const Mapper& map) const {
    DrawRect clip = letterbox_.viewport();
    if (c.hasClip) {
        Vector2 a = map.space.Apply({c.clip.x, c.clip.y});
        Vector2 b = map.space.Apply({c.clip.x + c.clip.w, c.clip.y + c.clip.h});
        DrawRect r{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
        clip = DrawRect::Intersect(clip, r);
    }
    // Whole pixels, so the same clip compares equal from command to command.
    return {std::round(clip.x), std::round(clip.y), std::round(clip.w), std::round(clip.h)};
}

void SdlBackend::BeginCommand(const DrawRect& clip) {
    commandClip_ = clip;
    clipPending_ = !(clipSet_ && SameRect(clip, currentClip_));
    commandVertex_ = batch_.vertices.size();
    commandIndex_ = batch_.indices.size();
}

void SdlBackend::EndCommand() {
    const std::vector<SDL_Vertex>& vertices = batch_.vertices;
    if (vertices.size() == commandVertex_) {
        clipPending_ = false;
        return;
    }
    float x0 = vertices[commandVertex_].position.x, x1 = x0;
    float y0 = vertices[commandVertex_].position.y, y1 = y0;
    for (size_t v = commandVertex_ + 1; v < vertices.size(); ++v) {
        x0 = std::min(x0, vertices[v].position.x);
        x1 = std::max(x1, vertices[v].position.x);
        y0 = std::min(y0, vertices[v].position.y);
        y1 = std::max(y1, vertices[v].position.y);
    }
    // Nothing of it shows: it costs the renderer nothing, and needs no clip change.
    const DrawRect shown = DrawRect::Intersect({x0, y0, x1 - x0, y1 - y0}, commandClip_);
    if (shown.w <= 0 || shown.h <= 0) {
        batch_.vertices.resize(commandVertex_);
        batch_.indices.resize(commandIndex_);
        clipPending_ = false;
        ++culled_;
        return;
    }
    if (!clipPending_) return;
    // The commands before this one are drawn under the old clip; this one starts the batch of the new.
    if (commandIndex_ > 0) {
        Submit(0, commandIndex_);
        batch_.vertices.erase(batch_.vertices.begin(),
                              batch_.vertices.begin() + static_cast<long>(commandVertex_));
        batch_.indices.erase(batch_.indices.begin(),
                             batch_.indices.begin() + static_cast<long>(commandIndex_));
        for (int& index : batch_.indices) index -= static_cast<int>(commandVertex_);
    }
    ApplyClip(commandClip_);
    clipPending_ = false;
    commandVertex_ = commandIndex_ = 0;
}

void SdlBackend::ApplyClip(const DrawRect& clip) {
    SDL_Rect r{static_cast<int>(clip.x), static_cast<int>(clip.y), static_cast<int>(clip.w),
               static_cast<int>(clip.h)};
    SDL_RenderSetClipRect(renderer_, &r);
    currentClip_ = clip;
    clipSet_ = true;
}

void SdlBackend::UseTexture(SDL_Texture* texture, bool opaque) {
    if (texture != batchTexture_ || opaque != batchOpaque_) {
        Flush();
        batchTexture_ = texture;
        batchOpaque_ = opaque;
    }
}

void SdlBackend::Submit(size_t fromIndex, size_t toIndex) {
    if (toIndex <= fromIndex) return;
    if (batchOpaque_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, batchTexture_, batch_.vertices.data(),
                       static_cast<int>(batch_.vertices.size()), batch_.indices.data() + fromIndex,
                       static_cast<int>(toIndex - fromIndex));
    if (batchOpaque_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    triangles_ += (toIndex - fromIndex) / 3;
    ++drawCalls_;
}

void SdlBackend::Flush() {
    if (batch_.empty()) return;
    if (clipPending_) {
        // A texture change in the middle of a command whose clip differs: what came before it is drawn
        // under the old clip, its own part under its clip.
        Submit(0, commandIndex_);
        ApplyClip(commandClip_);
        clipPending_ = false;
        Submit(commandIndex_, batch_.indices.size());
    } else {
        Submit(0, batch_.indices.size());
    }
    batch_.Clear();
    commandVertex_ = commandIndex_ = 0;
}

void SdlBackend::PlanShapes(const DrawList& sorted) {
    plans_.clear();
    maps_.clear();
    textPlans_.clear();
    const DrawRect& vp = letterbox_.viewport();
    float ppu = vp.h / (2.0f * std::max(view_.orthographicSize, 1e-4f));
    const Affine2D world{ppu,
                         0,
                         0,
                         -ppu,
                         vp.x + vp.w * 0.5f - view_.cameraPosition.x * ppu,
                         vp.y + vp.h * 0.5f + view_.cameraPosition.y * ppu};
    const Affine2D ui{vp.w / Letterbox::kDesignWidth, 0, 0, vp.h / Letterbox::kDesignHeight, vp.x, vp.y};
    clips_.clear();
    hidden_.clear();
    for (const DrawCommand& c : sorted.commands()) {
        Mapper& map = maps_.emplace_back();
        map.yUp = c.space == DrawSpace::World;
        map.space = map.yUp ? world : ui;
        map.full = map.space * c.transform;
        const DrawRect& clip = clips_.emplace_back(ClipFor(c, map));
        const bool hidden = OutsideClip(c, map, clip);
        hidden_.push_back(hidden);
        PartPlan fill, outline;
        if (hidden) {
            // Neither masks nor texts are looked up for it.
        } else if (c.op != DrawOp::Text && c.op != DrawOp::Image) {
            const bool wantFill = c.op == DrawOp::Polyline ? c.color.a > 0 : c.filled && c.color.a > 0;
            const bool wantOutline = c.op != DrawOp::Polyline && c.outlineWidth > 0 && c.outlineColor.a > 0;
            if (wantFill) fill = PlanPart(c, map, false);
            if (wantOutline) outline = PlanPart(c, map, true);
        }
        plans_.push_back(fill);
        plans_.push_back(outline);
        textPlans_.push_back(c.op == DrawOp::Text && !hidden ? PlanText(c, map) : TextPlan{});
    }
}

bool SdlBackend::OutsideClip(const DrawCommand& c, const Mapper& map, const DrawRect& clip) const {
    // Texts are placed once their picture is known, so only EndCommand can leave them out.
    if (c.op == DrawOp::Text) return false;
    const bool box = IsBox(c.op) || c.op == DrawOp::Image;
    if (!box && c.points.empty()) return false;
    Vector2 lo, hi;
    auto add = [&](Vector2 local, bool first) {
        const Vector2 p = map.Pixel(local);
        lo = first ? p : Vector2{std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = first ? p : Vector2{std::max(hi.x, p.x), std::max(hi.y, p.y)};
    };
    if (box) {
        const DrawRect& r = c.rect;
        add({r.x, r.y}, true);
        add({r.x + r.w, r.y}, false);
        add({r.x, r.y + r.h}, false);
        add({r.x + r.w, r.y + r.h}, false);
    } else {
        for (size_t i = 0; i < c.points.size(); ++i) add(c.points[i], i == 0);
    }
    // Lines and centred outlines reach past their points, and masks and feathered edges a few pixels
    // past the shape.
    const float reach = std::max(c.lineWidth, c.outlineWidth) * map.Scale() + 4.0f;
    const DrawRect bounds{lo.x - reach, lo.y - reach, hi.x - lo.x + 2 * reach, hi.y - lo.y + 2 * reach};
    const DrawRect shown = DrawRect::Intersect(bounds, clip);
    return shown.w <= 0 || shown.h <= 0;
}

void SdlBackend::DrawCommandGeometry(const DrawCommand& c, const Mapper& map, const PartPlan& fill,
                                     const PartPlan& outline) {
    if (fill.kind != PartPlan::Kind::None && !EmitPart(c, map, fill, false)) TessellateFill(c, map);
    if (outline.kind != PartPlan::Kind::None && !EmitPart(c, map, outline, true)) TessellateOutline(c, map);
}

SdlBackend::PartPlan SdlBackend::PlanPart(const DrawCommand& c, const Mapper& map, bool outline) {
    PartPlan plan;
    plan.kind = PartPlan::Kind::Tessellate;
    if (!atlas_) return plan;
    const Affine2D& m = map.full;
    const float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    plan.kind = PartPlan::Kind::Skip;
    if (sx < 1e-5f || sy < 1e-5f) return plan;  // squashed to nothing
    const bool axisAligned = std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f;
    if (c.op == DrawOp::Rect && !outline && axisAligned) {
        // A plain box needs no mask: a solid quad is exact, whatever its size.
        plan.kind = PartPlan::Kind::Solid;
        return plan;
    }
    if (!IsBox(c.op) && c.points.empty()) return plan;

    ShapeRaster::Shape& shape = shape_;
    shape.op = c.op;
    shape.part = outline ? ShapeRaster::Part::Outline : ShapeRaster::Part::Fill;
    shape.closed = c.op == DrawOp::Polyline ? c.closed : true;
    shape.offset = {};
    shape.size = {};
    shape.points.clear();
    const float scale = map.Scale();
    shape.radius = Quantise(c.radius * scale);
    // A fill's pixels do not depend on the line width (but a line's do), so it stays out of the key.
    shape.width = outline                    ? Quantise(c.outlineWidth * scale)
                  : c.op == DrawOp::Polyline ? Quantise(c.lineWidth * scale)
                                             : 0.0f;
    const DrawRect r = Normalised(c.rect);

    // Unturned shapes are rasterised in window pixels, turned ones in local units scaled per axis and
    // turned by their quad. Masks do not depend on where a shape stands: a moving shape keeps its mask,
    // and its quad lands between pixels like any sprite's. `origin` is where the mask's (0, 0) lies:
    // in pixels, or in scaled local units.
    if (axisAligned) {
        Vector2 lo, hi;
        if (IsBox(c.op)) {
            const Vector2 a = map.Pixel({r.x, r.y}), b = map.Pixel({r.x + r.w, r.y + r.h});
            lo = {std::min(a.x, b.x), std::min(a.y, b.y)};
            hi = {std::max(a.x, b.x), std::max(a.y, b.y)};
            shape.size = {QuantiseSize(hi.x - lo.x), QuantiseSize(hi.y - lo.y)};
            plan.stretch = {Stretch(hi.x - lo.x, shape.size.x), Stretch(hi.y - lo.y, shape.size.y)};
        } else {
            lo = hi = map.Pixel(c.points[0]);
            for (const Vector2& p : c.points) {
                const Vector2 px = map.Pixel(p);
                lo = {std::min(lo.x, px.x), std::min(lo.y, px.y)};
            }
            for (const Vector2& p : c.points) {
                const Vector2 px = map.Pixel(p);
                shape.points.push_back({Quantise(px.x - lo.x), Quantise(px.y - lo.y)});
            }
        }
        plan.origin = lo;
    } else {
        Vector2 lo{r.x * sx, r.y * sy};
        if (IsBox(c.op)) {
            shape.size = {QuantiseSize(r.w * sx), QuantiseSize(r.h * sy)};
            plan.stretch = {Stretch(r.w * sx, shape.size.x), Stretch(r.h * sy, shape.size.y)};
        } else {
            lo = {c.points[0].x * sx, c.points[0].y * sy};
            for (const Vector2& p : c.points) lo = {std::min(lo.x, p.x * sx), std::min(lo.y, p.y * sy)};
            for (const Vector2& p : c.points)
                shape.points.push_back({Quantise(p.x * sx - lo.x), Quantise(p.y * sy - lo.y)});
        }
        plan.origin = lo;
    }
    const ShapeAtlas::Key key = ShapeAtlas::KeyOf(shape);
    plan.entry = atlas_->Find(key);
    if (!plan.entry && changing_.WorthAMask(c.owner, ShapeAtlas::HashOf(key)))
        plan.entry = atlas_->Make(shape, key);
    plan.kind = plan.entry ? PartPlan::Kind::Mask : PartPlan::Kind::Tessellate;
    plan.axisAligned = axisAligned;
    if (plan.entry && outline && (c.op == DrawOp::Rect || c.op == DrawOp::RoundRect)) {
        // The ring reaches in from the box's edge by its width, and at the corners by the radius; one
        // texel more for the anti-aliased edge and the filtering.
        const float reach = std::max(shape.width, shape.radius) + 2.0f;
        plan.band = std::ceil(std::max(plan.entry->origin.x, plan.entry->origin.y) + reach);
        const float inside = (static_cast<float>(plan.entry->width) - 2 * plan.band) *
                             (static_cast<float>(plan.entry->height) - 2 * plan.band);
        if (inside < kLeastInside) plan.band = 0;
    }
    plan.sx = sx;
    plan.sy = sy;
    return plan;
}

bool SdlBackend::EmitPart(const DrawCommand& c, const Mapper& map, const PartPlan& plan, bool outline) {
    switch (plan.kind) {
        case PartPlan::Kind::None:
        case PartPlan::Kind::Skip:
            return true;
        case PartPlan::Kind::Tessellate:
            return false;
        default:
            break;
    }
    const SDL_Color color = ToSdl(outline ? c.outlineColor : c.color);
    if (plan.kind == PartPlan::Kind::Solid) {
        const DrawRect r = Normalised(c.rect);
        const Vector2 local[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
        Vector2 px[4];
        for (int k = 0; k < 4; ++k) px[k] = map.Pixel(local[k]);
        // A large opaque box (a sky, a backdrop) is drawn untextured and unblended: the renderer then
        // neither samples nor blends its many pixels, and the result is the same colour.
        const bool opaque =
            color.a == 255 && std::fabs((px[2].x - px[0].x) * (px[2].y - px[0].y)) >=
                                  kLeastOpaqueShare * letterbox_.viewport().w * letterbox_.viewport().h;
        UseTexture(opaque ? nullptr : atlas_->SolidPage(batchTexture_), opaque);
        const Vector2 uv = atlas_->SolidTexel(batchTexture_);
        const int first = static_cast<int>(batch_.vertices.size());
        for (const Vector2& p : px) batch_.AddVertex(p.x, p.y, color, uv.x, uv.y);
        batch_.AddQuad(first, first + 1, first + 2, first + 3);
        return true;
    }
    const ShapeAtlas::Entry* entry = plan.entry;
    UseTexture(entry->texture);
    auto corner = [&](float tx, float ty, float u, float v) {
        const Vector2 q{(tx - entry->origin.x) * plan.stretch.x, (ty - entry->origin.y) * plan.stretch.y};
        const Vector2 px =
            plan.axisAligned ? q + plan.origin
                             : map.Pixel({(q.x + plan.origin.x) / plan.sx, (q.y + plan.origin.y) / plan.sy});
        return batch_.AddVertex(px.x, px.y, color, u, v);
    };
    const float w = static_cast<float>(entry->width), h = static_cast<float>(entry->height);
    // A quad over the mask texels from (x0, y0) to (x1, y1).
    auto part = [&](float x0, float y0, float x1, float y1) {
        auto u = [&](float x) { return entry->u0 + (entry->u1 - entry->u0) * x / w; };
        auto v = [&](float y) { return entry->v0 + (entry->v1 - entry->v0) * y / h; };
        const int a = corner(x0, y0, u(x0), v(y0)), b = corner(x1, y0, u(x1), v(y0)),
                  d = corner(x1, y1, u(x1), v(y1)), e = corner(x0, y1, u(x0), v(y1));
        batch_.AddQuad(a, b, d, e);
    };
    if (plan.band <= 0) {
        part(0, 0, w, h);
        return true;
    }
    // The outline's ring without its empty inside: bands along the top and bottom, then the sides.
    const float t = plan.band;
    part(0, 0, w, t);
    part(0, h - t, w, h);
    part(0, t, t, h - t);
    part(w - t, t, w, h - t);
    return true;
}

void SdlBackend::UseSolidTexels(size_t first) {
    if (!atlas_) return;
    Vector2 uv = atlas_->SolidTexel(batchTexture_);
    for (size_t i = first; i < batch_.vertices.size(); ++i) batch_.vertices[i].tex_coord = {uv.x, uv.y};
}

void SdlBackend::TessellateFill(const DrawCommand& c, const Mapper& map) {
    UseTexture(atlas_ ? atlas_->SolidPage(batchTexture_) : nullptr);
    const size_t first = batch_.vertices.size();
    float scale = map.Scale();
    std::vector<Vector2> contour;
    switch (c.op) {
        case DrawOp::Rect:
            contour = Tessellator::RectContour(c.rect);
            break;
        case DrawOp::RoundRect: {
            int seg = std::max(2, Tessellator::SegmentsForRadius(c.radius * scale) / 4);
            contour = Tessellator::RoundRectContour(c.rect, c.radius, seg);
            break;
        }
        case DrawOp::Ellipse:
            contour = Tessellator::EllipseContour(
                c.rect, Tessellator::SegmentsForRadius(std::max(std::fabs(c.rect.w), std::fabs(c.rect.h)) *
                                                       0.5f * scale));
            break;
        case DrawOp::Polygon:
            contour = c.points;
            break;
        case DrawOp::Polyline:
            Tessellator::Stroke(ToPixels(c.points, map.full), c.closed, c.lineWidth * scale, ToSdl(c.color),
                                true, batch_);
            UseSolidTexels(first);
            return;
        default:
            return;
    }
    Tessellator::Fill(ToPixels(contour, map.full), ToSdl(c.color), true, batch_);
    UseSolidTexels(first);
}

void SdlBackend::TessellateOutline(const DrawCommand& c, const Mapper& map) {
    UseTexture(atlas_ ? atlas_->SolidPage(batchTexture_) : nullptr);
    const size_t first = batch_.vertices.size();
    float scale = map.Scale();
    // Outlines of boxes lie inside the box, so an outlined sprite keeps its size.
    float half = c.outlineWidth * 0.5f;
    std::vector<Vector2> line;
    switch (c.op) {
        case DrawOp::Rect:
            line = Tessellator::RectContour(Inset(c.rect, half));
            break;
        case DrawOp::RoundRect:
            line = Tessellator::RoundRectContour(
                Inset(c.rect, half), std::max(0.0f, c.radius - half),
                std::max(2, Tessellator::SegmentsForRadius(c.radius * scale) / 4));
            break;
        case DrawOp::Ellipse:
            line = Tessellator::EllipseContour(
                Inset(c.rect, half), Tessellator::SegmentsForRadius(
                                         std::max(std::fabs(c.rect.w), std::fabs(c.rect.h)) * 0.5f * scale));
            break;
        case DrawOp::Polygon:
            line = c.points;
            break;
        default:
            return;
    }
    Tessellator::Stroke(ToPixels(line, map.full), true, c.outlineWidth * scale, ToSdl(c.outlineColor), true,
                        batch_);
    UseSolidTexels(first);
}

void SdlBackend::DrawPlaceholder(const DrawCommand& c, const Mapper& map, DrawRect box) {
    UseTexture(nullptr);
    Tessellator::Fill(ToPixels(Tessellator::RectContour(box), map.full), ToSdl(Color::magenta()), false,
                      batch_);
}

SdlBackend::TextPlan SdlBackend::PlanText(const DrawCommand& c, const Mapper& map) {
    TextPlan plan;
    const TextStyle& st = c.textStyle;
    plan.scale = map.Scale();
    int px = static_cast<int>(std::lround(st.fontSize * plan.scale));
    if (px < 2 || !FontCache::Instance().Available()) return plan;  // too small to read, or no font
    px = std::min(px, 512);
    const int hAlign = static_cast<int>(st.align) % 3;
    TextTextureCache::Key key{
        c.text, px, st.bold, 0, st.wrap && c.rect.w > 0 ? static_cast<int>(c.rect.w * plan.scale) : 0,
        hAlign};
    if (st.outlineWidth > 0 && st.outlineColor.a > 0) {
        TextTextureCache::Key outlineKey = key;
        outlineKey.outlinePx = std::max(1, static_cast<int>(std::lround(st.outlineWidth * plan.scale)));
        plan.outline = textCache_->Get(outlineKey);
        plan.outlinePx = outlineKey.outlinePx;
    }
    // The text's own picture places the outline too, so it is looked up even when only the outline shows.
    plan.main = textCache_->Get(key);
    return plan;
}

void SdlBackend::TextQuad(const Vector2 corners[4], SDL_Color color, const TextTextureCache::Entry& entry) {
    UseTexture(entry.texture);
    const int a = batch_.AddVertex(corners[0].x, corners[0].y, color, entry.u0, entry.v0);
    const int b = batch_.AddVertex(corners[1].x, corners[1].y, color, entry.u1, entry.v0);
    const int d = batch_.AddVertex(corners[2].x, corners[2].y, color, entry.u1, entry.v1);
    const int e = batch_.AddVertex(corners[3].x, corners[3].y, color, entry.u0, entry.v1);
    batch_.AddQuad(a, b, d, e);
}

void SdlBackend::DrawText(const DrawCommand& c, const Mapper& map, const TextPlan& plan) {
    const TextStyle& st = c.textStyle;
    const float scale = plan.scale;
    if (static_cast<int>(std::lround(st.fontSize * scale)) < 2) return;  // too small to read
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
    const TextTextureCache::Entry* main = plan.main;
    if (!main) return;  // nothing visible (only spaces)
    const int hAlign = static_cast<int>(st.align) % 3, vAlign = static_cast<int>(st.align) / 3;
    float lw = static_cast<float>(main->width) / scale, lh = static_cast<float>(main->height) / scale;
    const DrawRect& box = c.rect;
    float x0 = box.x + (box.w - lw) * 0.5f * static_cast<float>(hAlign);
    // Corners of a picture-sized quad whose top-left is at (x, top), in local units.
    auto quad = [&](float x, float top, float w, float h, Vector2 out[4]) {
        float bottom = map.yUp ? top - h : top + h;
        Vector2 local[4] = {{x, top}, {x + w, top}, {x + w, bottom}, {x, bottom}};
        for (int i = 0; i < 4; ++i) out[i] = map.Pixel(local[i]);
    };
    const float lift = (box.h - lh) * 0.5f * static_cast<float>(vAlign);
    float top = map.yUp ? box.y + box.h - lift : box.y + lift;
    if (const TextTextureCache::Entry* outline = plan.outline) {
        float o = static_cast<float>(plan.outlinePx) / scale;
        Vector2 corners[4];
        quad(x0 - o, map.yUp ? top + o : top - o, static_cast<float>(outline->width) / scale,
             static_cast<float>(outline->height) / scale, corners);
        TextQuad(corners, ToSdl(st.outlineColor), *outline);
    }
    if (st.color.a > 0) {
        Vector2 corners[4];
        quad(x0, top, lw, lh, corners);
        TextQuad(corners, ToSdl(st.color), *main);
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
    if (atlas_) atlas_->EndFrame();
    changing_.EndFrame();
    return ok;
}

}  // namespace engine
