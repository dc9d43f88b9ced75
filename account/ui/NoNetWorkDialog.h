#pragma once
#include <functional>

#include "framework/scenes/SDialogX.h"

namespace UserLogin {

// Tells the player that the service cannot be reached.
class NoNetWorkDialog : public SDialogX<NoNetWorkDialog> {
  public:
  protected:
    void OnInit() override;
    void OnEnter() override;
    void OnExit() override;

  private:
    void Done();
    std::function<void()> onClose_;
};

}  // namespace UserLogin
