#pragma once
#include <cstdint>

#include "framework/scenes/SDialogX.h"

namespace UserLogin {

// The goods list: one row per coin pack with its coins and price; "Buy" opens the hosted payment page.
class ShopDialog : public SDialogX<ShopDialog> {
  protected:
    void OnInit() override;
    void OnEnter() override;
    void OnExit() override;

  private:
    static void Buy(int32_t goodsId);
};

}  // namespace UserLogin
