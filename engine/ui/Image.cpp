#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIRect.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

DrawOp OpFor(const std::string& shape) {
    if (shape == "roundrect") return DrawOp::RoundRect;
    if (shape == "circle" || shape == "ellipse") return DrawOp::Ellipse;
    return DrawOp::Rect;
}
}  // namespace

bool Image::ParseFillMethod(const std::string& name, FillMethod& out) {
    if (name == "None" || name.empty())
        out = FillMethod::None;
    else if (name == "Horizontal")
        out = FillMethod::Horizontal;
    else if (name == "Vertical")
        out = FillMethod::Vertical;
    else if (name == "Radial360")
        out = FillMethod::Radial360;
    else
        return false;
    return true;
}

std::vector<Vector2> Image::RadialFillPolygon(const DrawRect& r, float amount, int origin, bool clockwise,
                                              bool elliptic) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    std::vector<Vector2> poly;
    if (amount <= 0) return poly;
    Vector2 c = r.center();
    float hw = r.w * 0.5f, hh = r.h * 0.5f;
    // Screen angles (y down): 0 = right, 90 = down. Origins: bottom, right, top, left.
    static const float kStart[] = {90.0f, 0.0f, 270.0f, 180.0f};
    float start = kStart[std::clamp(origin, 0, 3)];
    // Clockwise on screen is increasing angle when y points down.
    float dir = clockwise ? 1.0f : -1.0f;
    float sweep = 360.0f * amount;
    // Sweep offsets to visit: even steps, plus the rect's corners so its edges stay straight.
    std::vector<float> offsets;
    int steps = std::max(4, static_cast<int>(std::ceil(amount * 96)));
    for (int i = 0; i <= steps; ++i)
        offsets.push_back(sweep * static_cast<float>(i) / static_cast<float>(steps));
    if (!elliptic) {
        // Angles are taken in the rect's own unit square, where its corners lie on the diagonals.
        for (float deg : {45.0f, 135.0f, 225.0f, 315.0f}) {
            float off = std::fmod(((deg - start) * dir) + 720.0f, 360.0f);
            if (off > 0 && off < sweep) offsets.push_back(off);
        }
        std::sort(offsets.begin(), offsets.end());
    }
    if (amount < 1)
        poly.push_back(c);
    else
        offsets.pop_back();  // a full turn ends where it began
    for (float off : offsets) {
        float rad = (start + dir * off) * kPi / 180.0f;
        float cx = std::cos(rad), sy = std::sin(rad);
        float t = elliptic ? 1.0f
                           : std::min(std::fabs(cx) > 1e-6f ? 1.0f / std::fabs(cx) : 1e9f,
                                      std::fabs(sy) > 1e-6f ? 1.0f / std::fabs(sy) : 1e9f);
        poly.push_back({c.x + cx * t * hw, c.y + sy * t * hh});
    }
    return poly;
}

std::vector<Vector2> Image::StarPolygon(const DrawRect& r) {
    // The inner corners at 0.4 of the outer radius give the familiar star; the shape is centred in the
    // rect so its points touch the top edge and it does not lean.
    constexpr float kInner = 0.4f;
    Vector2 c = r.center();
    float rx = r.w * 0.5f, ry = r.h * 0.5f;
    std::vector<Vector2> poly;
    for (int i = 0; i < 10; ++i) {
        float rad = (-90.0f + 36.0f * static_cast<float>(i)) * kPi / 180.0f;
        float k = i % 2 == 0 ? 1.0f : kInner;
        poly.push_back({c.x + std::cos(rad) * rx * k, c.y + std::sin(rad) * ry * k});
    }
    return poly;
}

bool Image::HitTest(Vector2 p) const {
    auto* rect = GetComponent<UIRect>();
    return rect && rect->Contains(p);
}

void Image::Draw(DrawList& list) {
    auto* rect = GetComponent<UIRect>();
    if (!rect) return;
    DrawRect r = rect->WorldRect();
    Color fill = Multiply(color, tint);
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fillMethod != FillMethod::None && amount <= 0) return;
    list.SetSpace(DrawSpace::UI);
    if (!image.empty() && ownerPath_.empty()) ownerPath_ = transform()->Path();
    if (!image.empty()) list.SetOwner(ownerPath_);

    if (fillMethod == FillMethod::Radial360 && image.empty()) {
        bool elliptic = OpFor(shape) == DrawOp::Ellipse;
        list.FillPolygon(RadialFillPolygon(r, amount, fillOrigin, fillClockwise, elliptic), fill);
        return;
    }
    if (shape == "star" && image.empty()) {
        std::vector<Vector2> star = StarPolygon(r);
        list.FillPolygon(star, fill);
        if (outlineWidth > 0) list.StrokePolygon(std::move(star), Multiply(outlineColor, tint), outlineWidth);
        return;
    }
    bool clipped = false;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical ||
        fillMethod == FillMethod::Radial360) {
        // Partial fills of boxes and pictures: show the filled part through a clip.
        DrawRect part = r;
        if (fillMethod == FillMethod::Horizontal) {
            part.w = r.w * amount;
            if (fillOrigin == 1) part.x = r.x + r.w - part.w;
        } else {
            part.h = r.h * amount;
            if (fillOrigin == 0 || fillMethod == FillMethod::Radial360)
                part.y = r.y + r.h - part.h;  // from the bottom
        }
        list.PushClip(part);
        clipped = true;
    }
    if (!image.empty())
        list.Image(image, r, fill);
    else
        list.Shape(OpFor(shape), r, cornerRadius, {}, fill, Multiply(outlineColor, tint), outlineWidth);
    if (clipped) list.PopClip();
}

}  // namespace engine
