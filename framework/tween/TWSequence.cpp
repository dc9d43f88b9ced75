/*
 * Chains tween actions into one engine sequence and supplies the steps that wait, call back or
 * remove the target. Build asks each action for its tween, then lets the action decide how to
 * join, so callbacks and delays can add their own steps instead of that tween. Outside a sequence,
 * callbacks and removals hang on the completion of a dummy tween.
 */
#include "framework/tween/TWSequence.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tweens.h"
#include "framework/tween/TWTarget.h"

using namespace engine;
using namespace engine::tween;

TWSequence::TWSequence(std::vector<TWActionPtr> actions) : TWAction(0), _actionList(std::move(actions)) {}

// Null actions are skipped, and list order is play order.
template <class Target>
TweenPtr TWSequence::Build(Target* target) {
    SequencePtr sequence = Tweens::Sequence();
    for (const TWActionPtr& action : _actionList)
        if (action) action->ApplySequence(sequence, action->ApplyTween(target));
    return sequence;
}

TweenPtr TWSequence::ApplyTween(fui::GObject* target) {
    return Build(target);
}

TweenPtr TWSequence::ApplyTween(Transform* target) {
    TweenPtr sequence = Build(target);
    sequence->SetTarget(target);
    return sequence;
}

// The completion handler holds its own copy of the callback, so it does not need this action to
// stay alive.
TweenPtr TWCallback::Make(Object* target) {
    TweenPtr tween = Dummy(_duration);
    tween->SetDelay(_delay);
    if (target) tween->SetTarget(target);
    auto callback = _callback;
    tween->OnComplete([callback] {
        if (callback) callback();
    });
    return tween;
}

TweenPtr TWCallback::ApplyTween(Rigidbody2D* target) {
    return Make(target);
}
TweenPtr TWCallback::ApplyTween(Transform* target) {
    return Make(target);
}

// A duration of 0.5 puts the callback half a second after the preceding step; zero adds no
// interval.
void TWSeqCallback::ApplySequence(const SequencePtr& sequence, const TweenPtr&) {
    if (_duration > 0) sequence->AppendInterval(_duration);
    auto callback = _callback;
    sequence->AppendCallback([callback] {
        if (callback) callback();
    });
}

void TWDelay::ApplySequence(const SequencePtr& sequence, const TweenPtr& tween) {
    // The interval stands in for the dummy tween, which is not needed.
    if (tween) tween->Kill();
    sequence->AppendInterval(_duration);
}

// The target is looked up again on completion, and nothing is disposed if it is gone.
TweenPtr TWRemoveSelf::ApplyTween(fui::GObject* target) {
    TWUiTarget ui(target);
    TweenPtr tween = Dummy(_duration);
    tween->SetDelay(_delay);
    tween->OnComplete([ui] {
        if (fui::GObject* o = ui.get()) o->Dispose();
    });
    return tween;
}

TweenPtr TWRemoveSelf::ApplyTween(Rigidbody2D* target) {
    return DestroyObjectOf(target);
}

TweenPtr TWRemoveSelf::ApplyTween(Transform* target) {
    return DestroyObjectOf(target);
}

TweenPtr TWRemoveSelf::DestroyObjectOf(Component* target) {
    // Taken now because the handler destroys the whole game object, not just the component.
    Ref<GameObject> object(target ? target->gameObject() : nullptr);
    TweenPtr tween = Dummy(_duration);
    tween->SetDelay(_delay)->SetTarget(target);
    tween->OnComplete([object] {
        if (GameObject* o = object.get()) Object::Destroy(o);
    });
    return tween;
}
