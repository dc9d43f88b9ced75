#pragma once
#include <typeindex>

#include "framework/events/SEventDispatch.h"

enum class SDialogEvent { Open = 0, Close = 1 };

// The dialog manager's listener: callbacks receive the dialog's type after any dialog opens or closes.
class SDialogListener : public SEventDispatch<SDialogEvent, std::type_index> {
  public:
    void OnDialogOpen(ObjKey objKey, Action callback) {
        Add(objKey, SDialogEvent::Open, std::move(callback));
    }
    void OnDialogClose(ObjKey objKey, Action callback) {
        Add(objKey, SDialogEvent::Close, std::move(callback));
    }
};
