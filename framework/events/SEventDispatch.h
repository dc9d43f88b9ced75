#pragma once
#include <functional>

#include "framework/events/SLockList.h"

// The listener base of the framework: callbacks filed by owner key and event type on an SLockList.
// Callbacks take `Args` (none by default); derived listeners add named registration helpers
// (OnDialogOpen, OnLogin) over Add.
template <class TEvent, class... Args>
class SEventDispatch {
  public:
    using Action = std::function<void(Args...)>;
    using ObjKey = typename SLockList<TEvent, Action>::ObjKey;

    virtual ~SEventDispatch() = default;

    void Add(ObjKey objKey, TEvent eventType, Action callback) {
        items.Add(objKey, eventType, std::move(callback));
    }
    void Remove(ObjKey objKey) { items.Remove(objKey); }
    // Calls every callback of the event in registration order; a nested emit of the same event runs
    // after this one.
    void EmitEvent(TEvent eventType, Args... args) {
        // The arguments are copied: a call queued behind a running walk outlives this frame of the stack.
        items.Call(eventType, [args...](Action& callback) { callback(args...); });
    }

    SLockList<TEvent, Action> items;
};
