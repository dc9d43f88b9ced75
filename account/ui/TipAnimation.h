#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/fui/GObject.h"
#include "engine/tween/Tween.h"

namespace UserLogin {

// The life of one big tip on the top layer: it pops in at the middle of the screen, drifts up, fades out and
// is disposed after about 1.7 s. Shared by the login package's tips and the common package's tips, which
// differ only in where they start and how a displaced tip leaves.
class TipAnimation {
  public:
    struct Style {
        float heightPercent = 0.45f;
        // The displaced tip's fade (0.1 s) runs linear instead of the default ease.
        bool linearDisplacedFade = false;
    };

    // Places `label` (already on the top layer) and starts its tweens. `listedBefore` is the number of tips
    // listed before it. The last tween disposes the label.
    static std::vector<engine::tween::TweenPtr> Play(const engine::fui::GObjectPtr& label, int listedBefore,
                                                     const Style& style);
    // Fades a displaced tip out in 0.1 s and disposes it.
    static engine::tween::TweenPtr FadeAndDispose(const engine::fui::GObjectPtr& label, const Style& style);
    static void KillAll(std::vector<engine::tween::TweenPtr>& tweens);
};

}  // namespace UserLogin
