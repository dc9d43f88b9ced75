#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/fui/GObject.h"
#include "engine/tween/Tween.h"

namespace UserLogin {

// The short messages of the account dialogs ("Login Successful"): a label of the login package on the top
// layer that pops in, drifts up and fades out. At most two are listed at once; a tip leaves the list after 1
// s or when its label is disposed, whichever comes first.
class LoginBigTips {
  public:
    static constexpr const char* TipsUrl = "ui://UserLogin/新通用提示";

    struct TipsData {
        int32_t tag = 1;  // 1 while the label still counts toward the list
        std::vector<engine::tween::TweenPtr> tweenList;
        TipsData() { tweenList.reserve(8); }
    };
    struct Entry {
        std::weak_ptr<engine::fui::GObject> label;
        TipsData data;
    };

    // Answers the shown label, or nullptr when the package item is missing (logged).
    static engine::fui::GObject* ShowTips(const std::string& text);
    static const std::vector<Entry>& list() { return List(); }
    static int ListedCount() { return static_cast<int>(List().size()); }
    // Drops a label from the list and kills its tweens (a disposed label, or one past its 1 s).
    static void Forget(const engine::fui::GObject* label);

  private:
    static std::vector<Entry>& List();
};

}  // namespace UserLogin
