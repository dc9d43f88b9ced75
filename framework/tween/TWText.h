#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "framework/tween/TWAction.h"

namespace engine {
class Object;
}

// How a counted number is written.
enum class NumberMode : int32_t { Normal = 0, KMBT = 1, Currency = 2, Thousand = 3, ThousandAtom = 4 };

// Counts an integer up (or down) in a UI object's text, formatted by `_numberMode`, between `_prefix`
// and `_suffix`. In Currency mode the value counts in units of 1/10000 dollar and shows as the local
// amount. No tween on a transform; a dummy tween on a body.
class TWTextIntFromTo : public TWAction {
  public:
    TWTextIntFromTo(float duration, int64_t fromV, int64_t toV, NumberMode mode, std::string prefix,
                    std::string suffix)
        : TWAction(duration),
          _fromV(fromV),
          _toV(toV),
          _prefix(std::move(prefix)),
          _suffix(std::move(suffix)),
          _numberMode(mode) {}
    engine::tween::TweenPtr ApplyTween(engine::fui::GObject* target) override;
    engine::tween::TweenPtr ApplyTween(engine::Transform*) override { return nullptr; }

    // The text shown for a value: "" stays "" (no prefix or suffix).
    std::string Format(int64_t value) const;

  protected:
    int64_t _fromV, _toV;
    std::string _prefix, _suffix;
    NumberMode _numberMode;
};

// Counts an integer in a text field's template variable `_key`.
class TWTextTemplateValueFromTo : public TWAction {
  public:
    TWTextTemplateValueFromTo(float duration, int64_t fromV, int64_t toV, std::string key)
        : TWAction(duration), _fromV(fromV), _toV(toV), _key(std::move(key)) {}
    engine::tween::TweenPtr ApplyTween(engine::fui::GObject* target) override;
    engine::tween::TweenPtr ApplyTween(engine::Transform*) override { return nullptr; }

  protected:
    int64_t _fromV, _toV;
    std::string _key;
};

// Calls `_stepCallback` with each value from `_fromV` to `_toV`, whatever the target (a dummy on a body).
class TWNumberFromTo : public TWAction {
  public:
    TWNumberFromTo(float duration, float fromV, float toV, std::function<void(float)> stepCallback)
        : TWAction(duration), _fromV(fromV), _toV(toV), _stepCallback(std::move(stepCallback)) {}
    engine::tween::TweenPtr ApplyTween(engine::fui::GObject* target) override { return Make(nullptr); }
    engine::tween::TweenPtr ApplyTween(engine::Transform* target) override;

  protected:
    engine::tween::TweenPtr Make(engine::Object* target);
    float _fromV, _toV;
    std::function<void(float)> _stepCallback;
};
