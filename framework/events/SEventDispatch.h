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
    // Walks the event's callbacks in registration order and calls each. A callback that removes its own
    // owner (or another) does not stop the walk; one that emits the same event again walks it again at
    // once, inside this walk.
    void EmitEvent(TEvent eventType, Args... args) {
        for (Action& callback : items[eventType]) callback(args...);
    }

    SLockList<TEvent, Action> items;
};
