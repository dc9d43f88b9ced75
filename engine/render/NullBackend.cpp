/*
 * Counts draw commands, in total and by kind, without drawing them.
 */
#include "engine/render/NullBackend.h"

#include "engine/core/Log.h"

namespace engine {

void NullBackend::BeginFrame(const FrameView& view) {
    view_ = view;
    commandsLastFrame_ = 0;
    byOp_.fill(0);
}

// Adds to the counts, so several lists in one frame sum up until BeginFrame resets them.
void NullBackend::Draw(const DrawList& sorted) {
    commandsLastFrame_ += sorted.size();
    for (const DrawCommand& c : sorted.commands()) ++byOp_[static_cast<size_t>(c.op)];
}

bool NullBackend::EndFrame(const std::string& screenshotPath) {
    // The frame counts even when the screenshot fails.
    ++frames_;
    if (!screenshotPath.empty()) {
        Log::Error("screenshot '" + screenshotPath + "' not written: no window (headless run)");
        return false;
    }
    return true;
}

}  // namespace engine
