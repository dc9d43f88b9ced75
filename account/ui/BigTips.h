#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/fui/GObject.h"
#include "engine/tween/Tween.h"

namespace UserLogin {

// The common package's big tip: the same short message as LoginBigTips, made from the item at
// TipsConst::TipsPath and started a little lower on the screen. One BigTips per shown label.
class BigTips {
  public:
    // Answers the tip, or nullptr when the item at TipsConst::TipsPath is missing (logged as an error).
    static BigTips* ShowTips(const std::string& text);
    // Shows the name of a ResultCode member (its text key).
    static BigTips* ShowTips(int32_t code);
    // Disposes every tip on the top layer.
    static void ClearBigTips();
    static int ListedCount();
    // Drops a label's tip from the list and kills its tweens.
    static void Forget(const engine::fui::GObject* label);

    engine::fui::GObject* label() const { return label_.lock().get(); }
    bool hasShow() const { return _hasShow; }
    bool isCostCount() const { return _isCostCount; }

  private:
    static std::vector<std::shared_ptr<BigTips>>& _bigTipsList();
    static void OnAddedToStage(const std::shared_ptr<BigTips>& tip);

    std::weak_ptr<engine::fui::GObject> label_;
    std::vector<engine::tween::TweenPtr> tweens_;
    bool _hasShow = false;
    bool _needToRemove = false;
    bool _isCostCount = false;
};

}  // namespace UserLogin
