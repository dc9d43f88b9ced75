#pragma once
#include <memory>
#include <string>

#include "engine/fui/GComponent.h"
#include "engine/fui/GTextField.h"

namespace currency {

// A small button at the bottom left of the screen, in test mode only, that cycles the display currency
// through the supported countries and shows the current one ("货币=JP").
class CurrencyTestButton {
  public:
    static constexpr float Width = 150;
    static constexpr float Height = 50;

    // Creates the button on the top layer once (test mode and the country choice on); logs why not otherwise.
    static void InitTestModeBtn();
    // The button, or nullptr.
    static engine::fui::GComponent* currencyTestBtn() { return _currencyTestBtn.lock().get(); }
    // What a press does: the next country of the cycle, shown on the label.
    static void SwitchCurrency();
    // Shows `code` on the label of the button, when there is one.
    static void ShowCountry(const std::string& code);

  private:
    // "货币=" + code in the current language, in the largest font up to 30 that fits the button.
    static void SetLabel(engine::fui::GTextField& label, const std::string& code);
    static inline std::weak_ptr<engine::fui::GComponent> _currencyTestBtn;
    static inline std::weak_ptr<engine::fui::GTextField> _currencyTestBtnText;
};

}  // namespace currency
