#pragma once
#include <functional>
#include <memory>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenValueMath.h"

namespace engine::tween {

// A tween of one value read through a getter and written through a setter: float, int64_t, Vector2,
// Vector3 or Color. It runs from the getter's value when it first plays to the end value (or, relative,
// to start + end).
template <class T>
class ValueTween : public Tween {
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    // Decides the real end value from the start value when the tween first plays (rotations use it to
    // take the short way round).
    using EndRule = std::function<T(const T& start, const T& end, bool relative)>;

    // Prefer the Tweens factories: they register the tween with the engine so that it plays.
    ValueTween(Getter getter, Setter setter, T end, float duration)
        : Tween(duration, kDefaultEase),
          getter_(std::move(getter)),
          setter_(std::move(setter)),
          endSetting_(end) {}

    std::shared_ptr<ValueTween> SetEndRule(EndRule rule) {
        endRule_ = std::move(rule);
        return std::static_pointer_cast<ValueTween>(shared_from_this());
    }
    // The values it runs between; meaningful once it has started.
    const T& startValue() const { return start_; }
    const T& endValue() const { return started() ? end_ : endSetting_; }

  protected:
    using Math = TweenValueMath<T>;

    void Startup() override {
        start_ = getter_ ? getter_() : T{};
        if (endRule_)
            end_ = endRule_(start_, endSetting_, IsRelative());
        else
            end_ = IsRelative() ? Math::Add(start_, endSetting_) : endSetting_;
        change_ = Math::Sub(end_, start_);
    }
    void Render(float fraction, int completedLoops, bool, bool) override {
        const int increments = loopType() == LoopType::Incremental ? completedLoops : 0;
        if (setter_) setter_(Math::At(start_, change_, increments, Evaluate(ease(), fraction)));
    }

  private:
    Getter getter_;
    Setter setter_;
    EndRule endRule_;
    T endSetting_{};
    T start_{};
    T end_{};
    T change_{};
};

}  // namespace engine::tween
