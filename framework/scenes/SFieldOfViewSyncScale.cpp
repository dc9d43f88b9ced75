/*
 * Multiplies an object's starting local scale by the camera adjuster's factor, at Start and on
 * each notification; the product is taken from the stored scale, so factors don't compound: 2 at
 * factor 1.5 gives 3, then at 1.2 gives 2.4, not 3.6.
 */
#include "framework/scenes/SFieldOfViewSyncScale.h"

#include "engine/core/Transform.h"
#include "framework/scenes/SCameraAdjuster.h"

void SFieldOfViewSyncScale::Awake() {
    _rawScale = transform()->localScale();
}

void SFieldOfViewSyncScale::Start() {
    SCameraAdjuster* adjuster = SCameraAdjuster::instance();
    if (!adjuster) return;
    engine::Ref<SFieldOfViewSyncScale> self(this);
    adjuster->listener.OnFieldOfViewUpdate(this, [self] {
        if (SFieldOfViewSyncScale* sync = self.get()) sync->Apply();
    });
    registered_ = true;
    Apply();
}

void SFieldOfViewSyncScale::OnDestroy() {
    // Without an adjuster at Start nothing was subscribed, so there is nothing to take back.
    if (!registered_) return;
    if (SCameraAdjuster* adjuster = SCameraAdjuster::instance()) adjuster->listener.Remove(this);
}

void SFieldOfViewSyncScale::Apply() {
    SCameraAdjuster* adjuster = SCameraAdjuster::instance();
    const float scale = adjuster ? adjuster->fixScale() : 1;
    transform()->SetLocalScale(_rawScale * scale);
}
