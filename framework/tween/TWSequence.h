#pragma once
#include <functional>
#include <vector>

#include "framework/tween/TWAction.h"

namespace engine {
class Component;
}

// Plays its actions one after another on the same target (a dummy tween on a body). The sequence
// itself takes no delay, ease or loops; its steps keep theirs.
class TWSequence : public TWAction {
  public:
    explicit TWSequence(std::vector<TWActionPtr> actions);
    engine::tween::TweenPtr ApplyTween(engine::fui::GObject* target) override;
    engine::tween::TweenPtr ApplyTween(engine::Transform* target) override;

    const std::vector<TWActionPtr>& actions() const { return _actionList; }

  protected:
    template <class Target>
    engine::tween::TweenPtr Build(Target* target);
    std::vector<TWActionPtr> _actionList;
};

// Waits `_duration`, then calls `_callback` (with the action's delay; no other settings).
class TWCallback : public TWAction {
  public:
    TWCallback(float duration, std::function<void()> callback)
        : TWAction(duration), _callback(std::move(callback)) {}
    engine::tween::TweenPtr ApplyTween(engine::fui::GObject* target) override { return Make(nullptr); }
    engine::tween::TweenPtr ApplyTween(engine::Rigidbody2D* target) override;
    engine::tween::TweenPtr ApplyTween(engine::Transform* target) override;

  protected:
    engine::tween::TweenPtr Make(engine::Object* target);
    std::function<void()> _callback;
};

// A call between the steps of a sequence (after `_duration` when above 0); no tween on its own.
class TWSeqCallback : public TWAction {
  public:
    TWSeqCallback(float duration, std::function<void()> callback)
        : TWAction(duration), _callback(std::move(callback)) {}
    engine::tween::TweenPtr ApplyTween(engine::fui::GObject*) override { return nullptr; }
    engine::tween::TweenPtr ApplyTween(engine::Rigidbody2D*) override { return nullptr; }
    engine::tween::TweenPtr ApplyTween(engine::Transform*) override { return nullptr; }
    void ApplySequence(const engine::tween::SequencePtr& sequence,
                       const engine::tween::TweenPtr& tween) override;

  protected:
    std::function<void()> _callback;
};

// Waits `_duration`; inside a sequence, an interval.
class TWDelay : public TWAction {
  public:
    explicit TWDelay(float duration) : TWAction(duration) {}
    engine::tween::TweenPtr ApplyTween(engine::fui::GObject*) override { return Dummy(_duration); }
    engine::tween::TweenPtr ApplyTween(engine::Rigidbody2D*) override { return Dummy(_duration); }
    engine::tween::TweenPtr ApplyTween(engine::Transform*) override { return Dummy(_duration); }
    void ApplySequence(const engine::tween::SequencePtr& sequence,
                       const engine::tween::TweenPtr& tween) override;
};

// After `_duration` (and the action's delay), disposes the UI object or destroys the game object of the
// transform or body.
class TWRemoveSelf : public TWAction {
  public:
    explicit TWRemoveSelf(float duration) : TWAction(duration) {}
    engine::tween::TweenPtr ApplyTween(engine::fui::GObject* target) override;
    engine::tween::TweenPtr ApplyTween(engine::Rigidbody2D* target) override;
    engine::tween::TweenPtr ApplyTween(engine::Transform* target) override;

  private:
    // A body's or transform's tween: the game object it belongs to is destroyed at the end.
    engine::tween::TweenPtr DestroyObjectOf(engine::Component* target);
};
