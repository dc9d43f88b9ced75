/*
 * Exposes what the last frames contained, as plain counters and a copied view, to callers that
 * hold the concrete class.
 */
#pragma once
#include <array>

#include "engine/render/RenderBackend.h"

namespace engine {

// The headless back-end: draws nothing, counts what it was given.
class NullBackend : public RenderBackend {
  public:
    void BeginFrame(const FrameView& view) override;
    void Draw(const DrawList& sorted) override;
    bool EndFrame(const std::string& screenshotPath = {}) override;
    bool IsNull() const override { return true; }

    int frames() const { return frames_; }
    size_t commandsLastFrame() const { return commandsLastFrame_; }
    // The operation's numeric value is the index and is not range-checked, so DrawOp values must
    // stay below 7.
    size_t CountLastFrame(DrawOp op) const { return byOp_[static_cast<size_t>(op)]; }
    const FrameView& lastView() const { return view_; }

  private:
    int frames_ = 0;
    size_t commandsLastFrame_ = 0;
    std::array<size_t, 7> byOp_{};
    FrameView view_;
};

}  // namespace engine
