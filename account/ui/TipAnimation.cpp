#include "account/ui/TipAnimation.h"

#include <algorithm>

#include "engine/fui/GRoot.h"
#include "engine/tween/Tweens.h"

namespace UserLogin {

using engine::fui::GObject;
using engine::fui::GObjectPtr;
using engine::tween::Ease;
using engine::tween::TweenPtr;
using engine::tween::Tweens;
using engine::tween::UpdateClock;

namespace {
// A setter that does nothing once the label is gone.
template <class F>
auto OnLabel(const GObjectPtr& label, F f) {
    std::weak_ptr<GObject> weak = label;
    return [weak, f](auto value) {
        if (auto l = weak.lock(); l && !l->isDisposed()) f(*l, value);
    };
}

// The tips on the top layer, oldest first, each with how far the newer ones have pushed it up.
struct StackedTip {
    std::weak_ptr<GObject> label;
    std::shared_ptr<float> shift;
    bool leaving = false;  // displaced: fading out, it makes no room
};

std::vector<StackedTip>& Stack() {
    static std::vector<StackedTip> stack;
    return stack;
}

// Every earlier tip sits the heights of the newer tips above where its own drift takes it, so stacked
// tips never cover each other.
void Restack() {
    auto& stack = Stack();
    std::erase_if(stack, [](const StackedTip& t) {
        auto l = t.label.lock();
        return !l || l->isDisposed();
    });
    float above = 0;
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        auto label = it->label.lock();
        if (it->leaving) continue;
        const float shift = -above;
        label->SetY(label->y() + shift - *it->shift);
        *it->shift = shift;
        above += label->height();
    }
}

std::function<void()> DisposeLater(const GObjectPtr& label) {
    std::weak_ptr<GObject> weak = label;
    return [weak] {
        if (auto l = weak.lock(); l && !l->isDisposed()) l->Dispose();
    };
}
}  // namespace

std::vector<TweenPtr> TipAnimation::Play(const GObjectPtr& label, int listedBefore, const Style& style) {
    engine::fui::GRoot* root = engine::fui::GRoot::inst();
    const float w = root->width(), h = root->height();
    label->SetWidth(w);
    label->SetPivot(0.5f, 0.5f, true);
    label->SetAlpha(0);
    label->SetScale(1, 0.1f);
    label->SetXY(w * 0.5f, h * style.heightPercent);
    std::weak_ptr<GObject> weak = label;
    auto alphaOf = [weak] {
        auto l = weak.lock();
        return l ? l->alpha() : 0.0f;
    };

    std::vector<TweenPtr> tweens;
    tweens.push_back(
        Tweens::To<float>(alphaOf, OnLabel(label, [](GObject& l, float a) { l.SetAlpha(a); }), 1.0f, 0.1f)
            ->SetUpdate(UpdateClock::Unscaled));
    tweens.push_back(Tweens::To<engine::Vector2>(
                         [weak] {
                             auto l = weak.lock();
                             return l ? engine::Vector2{l->scaleX(), l->scaleY()} : engine::Vector2{1, 1};
                         },
                         OnLabel(label, [](GObject& l, engine::Vector2 s) { l.SetScale(s.x, s.y); }),
                         engine::Vector2{1, 1}, 0.2f)
                         ->SetEase(Ease::OutBack)
                         ->SetUpdate(UpdateClock::Unscaled));
    const float rise = -0.1f * h + static_cast<float>(std::min(listedBefore, 15)) * 20.0f;
    const float startY = label->y();
    // The drift runs as a share of the rise, so a push from a newer tip (shift) adds to it.
    auto shift = std::make_shared<float>(0.0f);
    auto drift = std::make_shared<float>(0.0f);
    Stack().push_back({weak, shift});
    Restack();
    tweens.push_back(Tweens::To<float>([drift] { return *drift; },
                                       OnLabel(label,
                                               [drift, shift, startY, rise](GObject& l, float share) {
                                                   *drift = share;
                                                   l.SetY(startY + rise * share + *shift);
                                               }),
                                       1.0f, 1.2f)
                         ->SetDelay(0.3f)
                         ->SetEase(Ease::OutSine)
                         ->SetUpdate(UpdateClock::Unscaled));
    tweens.push_back(
        Tweens::To<float>(alphaOf, OnLabel(label, [](GObject& l, float a) { l.SetAlpha(a); }), 0.0f, 0.2f)
            ->SetDelay(1.5f)
            ->SetUpdate(UpdateClock::Unscaled)
            ->OnComplete(DisposeLater(label)));
    return tweens;
}

TweenPtr TipAnimation::FadeAndDispose(const GObjectPtr& label, const Style& style) {
    for (StackedTip& tip : Stack())
        if (tip.label.lock() == label) tip.leaving = true;
    std::weak_ptr<GObject> weak = label;
    auto tween = Tweens::To<float>(
        [weak] {
            auto l = weak.lock();
            return l ? l->alpha() : 0.0f;
        },
        OnLabel(label, [](GObject& l, float a) { l.SetAlpha(a); }), 0.0f, 0.1f);
    tween->SetUpdate(UpdateClock::Unscaled)->OnComplete(DisposeLater(label));
    if (style.linearDisplacedFade) tween->SetEase(Ease::Linear);
    return tween;
}

void TipAnimation::KillAll(std::vector<TweenPtr>& tweens) {
    for (auto& tween : tweens)
        if (tween) tween->Kill();
    tweens.clear();
}

}  // namespace UserLogin
