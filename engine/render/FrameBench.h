#pragma once
#include <string>
#include <vector>

namespace engine {

class RenderModule;
class Window;
class World;

// `--bench frame`: adds sprites and texts (500 and 50 unless told) to the running scene and measures the CPU
// time of whole frames (events, logic, drawing, present) without frame pacing, and the same without the
// present call (with a software renderer that is where the rasterising happens). Prints median and
// 99th percentile; figures only, no pass or fail. Headless, the null back-end takes the draw lists.
class FrameBench {
  public:
    // What the bench adds to the scene.
    struct Load {
        int sprites = 500;
        int texts = 50;
    };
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
        Load load;
        // Masks the shape atlas rasterised in the measured frames: the median and most in one frame,
        // and all of them in the second half (once warm, a frame should make none).
        long masksMedian = 0, masksMost = 0, masksSecondHalf = 0;
        // Masks made again (after their page was cleared) in the measured frames.
        long masksRemade = 0;
    };
    // `window` is nullptr for a headless run (null back-end: logic and draw-list cost only).
    static Result Run(World& world, Window* window, int frames, const Load& load);
    static void Print(const Result& result, Window* window, RenderModule* render);

  private:
    static void Populate(const Load& load);
    static Stats Summarise(std::vector<double> ms);
};

}  // namespace engine
