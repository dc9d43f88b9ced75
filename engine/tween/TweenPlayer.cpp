/*
 * Turns the component's public settings into one tween on its own transform. Start builds it by
 * kind, applies the shared settings and keeps the pointer that OnDestroy needs to kill it, so the
 * settings must be in place before Start runs.
 */
#include "engine/tween/TweenPlayer.h"

#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

namespace engine::tween {

void TweenPlayer::Start() {
    tween_ = MakeTween();
    tween_->SetDelay(delay)->SetEase(ease)->SetLoops(loops, loopType)->SetRelative(relative);
    if (unscaled) tween_->SetUpdate(UpdateClock::Unscaled);
    if (log) {
        // Captures nothing of this component: the tween may outlive it.
        const bool realTime = unscaled;
        // The time written is read from the same clock that the tween plays on.
        tween_->OnStepComplete([realTime] {
            Log::Info("demo: tween completed at t=" +
                      NumberText::Float(realTime ? Time::unscaledTime() : Time::time()));
        });
    }
}

void TweenPlayer::OnDestroy() {
    // A component destroyed before Start ran has no tween to kill.
    if (tween_) tween_->Kill();
}

TweenPtr TweenPlayer::MakeTween() {
    Transform* t = transform();
    switch (kind) {
        case Kind::Move:
            return Tweens::Move(t, to, duration);
        case Kind::Scale:
            return Tweens::Scale(t, to, duration);
        case Kind::Rotate:
            return Tweens::Rotate(t, to.z, duration);
        case Kind::Path:
            return Tweens::Path(t, path, duration, pathType)->SetLookAt(lookAt);
        case Kind::Shake:
            return Tweens::ShakePosition(t, duration, to);
        case Kind::Punch:
            return Tweens::PunchPosition(t, to, duration);
    }
    // Reached only when kind holds a value outside the enumeration.
    return Tweens::Move(t, to, duration);
}

}  // namespace engine::tween
