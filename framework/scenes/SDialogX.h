#pragma once
#include <utility>

#include "framework/scenes/SDialogManager.h"

// The typed dialog base: `class MyDialog : public SDialogX<MyDialog>` gets MyDialog::OpenDialog(args...)
// and MyDialog::isShowing().
template <class T>
class SDialogX : public SDialog {
  public:
    template <class... Args>
    static T* OpenDialog(Args&&... args) {
        return SDialogManager::Instance().OpenDialog<T>(std::forward<Args>(args)...);
    }
    static bool isShowing() { return SDialogManager::Instance().HasDialog<T>(); }
};
