/*
 * Loads a running world with drifting sprites and with texts, then times whole frames and splits
 * each time into parts. Run lets the scene settle, calls Populate, runs warm-up frames and only
 * then measures, keeping one series per part. Summarise turns each series into a median, 99th
 * percentile, mean and maximum, and Print writes them out with counters from the renderer.
 * Counters in the shape atlas are running totals, so Run reads them before and after and keeps the
 * difference.
 */
#include "engine/render/FrameBench.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SdlBackend.h"
#include "engine/render/ShapeAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace engine {

namespace {
// A sprite that drifts, so positions change every frame as in play.
class BenchDrift : public Component {
  public:
    float phase = 0;
    Vector3 origin;
    void Update() override {
        // The step is per frame and not per second, so the motion is the same at any speed; a full
        // circle takes about 314 frames.
        phase += 0.02f;
        // Computed from the fixed origin each time, so errors do not add up and the sprite stays
        // within 0.3 by 0.2 of it.
        transform()->SetPosition(origin + Vector3{std::sin(phase) * 0.3f, std::cos(phase) * 0.2f, 0});
    }
};

float Uniform(float lo, float hi) {
    // There are 10000 steps and hi is not reached: Uniform(0, 1700) ends at 1699.83. Each call
    // uses up one random number, so adding or moving a call changes everything placed after it.
    return lo + (hi - lo) * static_cast<float>(std::rand() % 10000) / 10000.0f;
}
}  // namespace

void FrameBench::Populate(const Load& load) {
    std::srand(7);  // the same picture every run, without touching the game's random state
    Camera* cam = Camera::main();
    // Without a camera the scene is spread around the origin with a half height of 5, which makes
    // the half width about 8.9.
    float halfH = cam ? cam->orthographicSize : 5.0f;
    float halfW = halfH * 16.0f / 9.0f;
    Vector3 c = cam ? cam->transform()->position() : Vector3{};
    static const char* kShapes[] = {"rect", "roundrect", "circle", "ellipse", "polygon"};
    GameObject* sprites = GameObject::Create("BenchSprites");
    for (int i = 0; i < load.sprites; ++i) {
        GameObject* go = GameObject::Create("sprite" + std::to_string(i));
        go->transform()->SetParent(sprites->transform(), false);
        auto* s = go->AddComponent<SpriteRenderer>();
        // Shape, outline and sorting order repeat every 5, 3 and 7 sprites, so a combination comes
        // back only after 105.
        s->shape = kShapes[i % 5];
        s->size = {Uniform(0.2f, 0.8f), Uniform(0.2f, 0.8f)};
        s->radius = s->shape == "roundrect" ? 0.08f : 0;
        if (s->shape == "polygon") s->points = {{-0.3f, -0.25f}, {0.3f, -0.25f}, {0.0f, 0.35f}};
        s->color = Color(Uniform(0.2f, 1), Uniform(0.2f, 1), Uniform(0.2f, 1), Uniform(0.6f, 1));
        s->outlineWidth = i % 3 == 0 ? 0.03f : 0;
        s->sortingOrder = i % 7;
        auto* drift = go->AddComponent<BenchDrift>();
        drift->origin = {c.x + Uniform(-halfW, halfW), c.y + Uniform(-halfH, halfH), 0};
        // Different starting phases keep the sprites from moving in step.
        drift->phase = Uniform(0, 6.28f);
        go->transform()->SetPosition(drift->origin);
    }
    GameObject* canvasObject = GameObject::Create("BenchCanvas");
    canvasObject->AddComponent<Canvas>()->sortingOrder = 50;
    for (int i = 0; i < load.texts; ++i) {
        // Texts alternate between world and canvas. Every second world text has an outline, so 50
        // texts give 25 of each kind and 13 outlined ones.
        if (i % 2 == 0) {
            GameObject* go = GameObject::Create("worldText" + std::to_string(i));
            auto* t = go->AddComponent<TextMesh>();
            t->text = "Score " + std::to_string(i * 10);
            t->fontSize = 0.4f;
            t->outlineWidth = i % 4 == 0 ? 0.03f : 0;
            go->transform()->SetPosition({c.x + Uniform(-halfW, halfW), c.y + Uniform(-halfH, halfH), 0});
        } else {
            GameObject* go = GameObject::Create("uiText" + std::to_string(i));
            go->transform()->SetParent(canvasObject->transform(), false);
            auto* r = go->AddComponent<UIRect>();
            r->SetFixed({0, 0}, {0, 0}, {Uniform(0, 1700), Uniform(0, 1020)}, {220, 50});
            auto* t = go->AddComponent<Text>();
            // The infinity sign makes the label non-ASCII, the case in which
            // FontCache::NeedsWideFont has to ask the font for glyphs.
            t->text = "Label " + std::to_string(i) + " \u221E";
            t->fontSize = 30;
        }
    }
}

// Takes its own copy because it sorts, so the caller's series keeps its frame order.
FrameBench::Stats FrameBench::Summarise(std::vector<double> ms) {
    Stats st;
    if (ms.empty()) return st;
    st.meanMs = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
    std::sort(ms.begin(), ms.end());
    // For an even count this is the upper of the two middle values.
    st.medianMs = ms[ms.size() / 2];
    // For 600 frames this is index 594, with five slower frames above it. Up to 100 frames it is
    // the last index, so p99 equals the maximum.
    st.p99Ms = ms[std::min(ms.size() - 1, static_cast<size_t>(static_cast<double>(ms.size()) * 0.99))];
    st.maxMs = ms.back();
    return st;
}

FrameBench::Result FrameBench::Run(World& world, Window* window, int frames, const Load& load) {
    using Clock = std::chrono::steady_clock;
    // Headless the draw lists are still built, so their cost shows.
    world.SetRenderingEnabled(true);
    RenderModule* render = world.GetModule<RenderModule>();
    // Stays null when there is no render module or another back-end is in use; the atlas and
    // present figures are then 0.
    auto* sdl = render ? dynamic_cast<SdlBackend*>(&render->backend()) : nullptr;
    world.RunFrames(10);  // the scene settles: starts, first layouts, text textures
    Populate(load);
    // The first frames with the new objects are run outside the measurement.
    world.RunFrames(30);
    const ShapeAtlas* atlas = sdl ? sdl->shapeAtlas() : nullptr;
    const long remadeBefore = atlas ? atlas->remade() : 0;
    std::vector<long> masks;
    masks.reserve(static_cast<size_t>(frames));
    std::vector<double> whole, engine, logic, collect, draw, end;
    // Room is reserved up front so that growing the vectors does not disturb the timed loop.
    for (auto* v : {&whole, &engine, &logic, &collect, &draw, &end}) v->reserve(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const long rasterisedBefore = atlas ? atlas->rasterised() : 0;
        Clock::time_point start = Clock::now();
        if (window) window->PollEvents();
        // A fixed step gives the world the same simulated time per frame, however long the frame
        // really takes.
        world.RunFrame(1.0 / 60.0);
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        masks.push_back(atlas ? atlas->rasterised() - rasterisedBefore : 0);
        const double present = sdl ? sdl->presentMsLastFrame() : 0.0;
        whole.push_back(ms);
        engine.push_back(ms - present);
        if (render) {
            const RenderModule::Split& split = render->lastSplit();
            // Logic is what remains of the frame. With 8 ms in all, collect 1, draw 2 and end 4
            // including 3 of present, logic is 1, end becomes 1 and the engine figure is 5.
            logic.push_back(ms - split.collectMs - split.drawMs - split.endMs);
            collect.push_back(split.collectMs);
            draw.push_back(split.drawMs);
            end.push_back(split.endMs - present);
        }
    }
    Result r;
    r.frames = frames;
    r.frame = Summarise(whole);
    r.engine = Summarise(engine);
    // Each median is taken on its own, so the four parts need not add up to the engine median.
    r.logicMs = Summarise(logic).medianMs;
    r.collectMs = Summarise(collect).medianMs;
    r.drawMs = Summarise(draw).medianMs;
    r.endMs = Summarise(end).medianMs;
    r.load = load;
    r.masksRemade = atlas ? atlas->remade() - remadeBefore : 0;
    if (!masks.empty()) {
        // Must come before the sort below, while the entries are still in frame order. With 5
        // frames it adds up the last 3, the same count Print shows.
        r.masksSecondHalf =
            std::accumulate(masks.begin() + static_cast<long>(masks.size() / 2), masks.end(), 0L);
        std::sort(masks.begin(), masks.end());
        r.masksMedian = masks[masks.size() / 2];
        r.masksMost = masks.back();
    }
    return r;
}

void FrameBench::Print(const Result& r, Window* window, RenderModule* render) {
    std::string backend = window ? window->rendererName() : std::string("null (headless)");
    // Without a window the size comes from Screen.
    int w = window ? window->pixelWidth() : Screen::width(),
        h = window ? window->pixelHeight() : Screen::height();
    std::printf("bench frame: %d frames at %dx%d, renderer %s, scene + %d sprites + %d texts\n", r.frames, w,
                h, backend.c_str(), r.load.sprites, r.load.texts);
    std::printf("bench frame: whole frame   median %.3f ms, p99 %.3f ms, mean %.3f ms, max %.3f ms\n",
                r.frame.medianMs, r.frame.p99Ms, r.frame.meanMs, r.frame.maxMs);
    std::printf("bench frame: before present median %.3f ms, p99 %.3f ms, mean %.3f ms, max %.3f ms\n",
                r.engine.medianMs, r.engine.p99Ms, r.engine.meanMs, r.engine.maxMs);
    std::printf(
        "bench frame: before present, medians: logic %.3f ms, draw list %.3f ms, back-end %.3f ms, end of "
        "frame %.3f ms\n",
        r.logicMs, r.collectMs, r.drawMs, r.endMs);
    if (render) {
        // This count and the triangle figures describe the last frame alone, not an average.
        std::printf("bench frame: %zu draw commands per frame", render->lastFrame().size());
        auto* sdl = dynamic_cast<SdlBackend*>(&render->backend());
        if (sdl)
            std::printf(", %zu triangles in %d draw calls, %d left out outside their clip",
                        sdl->trianglesLastFrame(), sdl->drawCallsLastFrame(), sdl->culledLastFrame());
        std::printf("\n");
        if (const ShapeAtlas* atlas = sdl ? sdl->shapeAtlas() : nullptr)
            std::printf(
                "bench frame: shape atlas holds %zu masks on %zu pages (the first %d texels wide), "
                "%ld rasterised in all\n",
                atlas->size(), atlas->pages(), atlas->pageSize(0), atlas->rasterised());
        // Unlike the atlas total above, these figures cover only the measured frames.
        if (sdl && sdl->shapeAtlas())
            std::printf(
                "bench frame: masks rasterised per frame: median %ld, most %ld, %ld in the last %d frames, "
                "%ld made again in all %d\n",
                r.masksMedian, r.masksMost, r.masksSecondHalf, r.frames - r.frames / 2, r.masksRemade,
                r.frames);
    }
}

}  // namespace engine
