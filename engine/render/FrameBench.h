#pragma once
#include <string>
#include <vector>

namespace engine {

class RenderModule;
class Window;
class World;

// `--bench frame`: adds 500 sprites and 50 texts to the running scene and measures the CPU time of
// whole frames (events, logic, drawing, present) without frame pacing, and the same without the
// present call (with a software renderer that is where the rasterising happens). Prints median and
// 99th percentile; figures only, no pass or fail. Headless, the null back-end takes the draw lists.
class FrameBench {
  public:
    struct Stats {
        double medianMs = 0, p99Ms = 0, meanMs = 0, maxMs = 0;
    };
    struct Result {
        int frames = 0;
        Stats frame;   // the whole frame, present included
        Stats engine;  // without the present call, where the picture is rasterised (GPU or software)
        // Medians of the parts of the frame before present: everything but rendering (events, logic),
        // collecting the draw list, the back-end's draw calls, and ending the frame but for present.
        double logicMs = 0, collectMs = 0, drawMs = 0, endMs = 0;
    };
    static constexpr int kSprites = 500;
    static constexpr int kTexts = 50;

    // `window` is nullptr for a headless run (null back-end: logic and draw-list cost only).
    static Result Run(World& world, Window* window, int frames);
    static void Print(const Result& result, Window* window, RenderModule* render);

  private:
    static void Populate();
    static Stats Summarise(std::vector<double> ms);
};

}  // namespace engine
