/*
 * Start sets off the scaling and the flight together, then leaves StartPulse to a timer. The pulse
 * drives the same scale as the first tween, so it has to begin after that one has ended. Without a
 * target only the flight is dropped.
 */
#include "battle/Gift.h"

#include "battle/GameMenager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIRect.h"

using engine::tween::Ease;
using engine::tween::Tweens;

namespace {

engine::Vector2 Centre(const engine::UIRect& rect) {
    engine::DrawRect r = rect.WorldRect();
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

}  // namespace

void Gift::Start() {
    // Without a manager, toPosition keeps whatever was wired before.
    if (engine::GameObject* manager = engine::GameObject::Find("GameMenager"))
        if (auto* gm = manager->GetComponent<GameMenager>()) toPosition = gm->GiftPozisyon;
    Tweens::ScaleUniform(transform(), kScale, kScaleSeconds);

    auto* own = GetComponent<engine::UIRect>();
    engine::GameObject* target = toPosition.get();
    auto* goal = target ? target->GetComponent<engine::UIRect>() : nullptr;
    if (!own || !goal) {
        engine::Log::Error("Gift: no gift position to fly to; the gift stays where it is");
    } else {
        // The rect's anchored position moves by the distance between the two centres on screen.
        const engine::Vector2 start = own->anchoredPosition;
        // With start (100, 50), own centre (300, 200) and goal centre (500, 120), the shift is
        // (200, -80) and the end (300, -30).
        const engine::Vector2 end = start + (Centre(*goal) - Centre(*own));
        // The tween calls these lambdas on later frames, so they check the Ref before touching a
        // rect that may be gone by then.
        engine::Ref<engine::UIRect> rect(own);
        Tweens::To<engine::Vector2>([rect, start] { return rect.get() ? rect->anchoredPosition : start; },
                                    [rect](engine::Vector2 v) {
                                        if (engine::UIRect* r = rect.get()) r->anchoredPosition = v;
                                    },
                                    end, spead)
            ->SetEase(Ease::InSine)
            ->SetTarget(gameObject());
    }
    // One pulse, started once and running for ever (not a new one every few seconds).
    engine::Ref<Gift> self(this);
    Invoke("StartPulse", kPulseAfterSeconds, [self] {
        if (Gift* gift = self.get()) gift->StartPulse();
    });
}

void Gift::StartPulse() {
    // A second call would set another endless tween on the same scale.
    if (pulse_) return;
    pulse_ = Tweens::ScaleUniform(transform(), kPulseScale, kPulseSeconds);
    pulse_->SetEase(Ease::InOutQuad)->SetLoops(-1, engine::tween::LoopType::Yoyo);
}
