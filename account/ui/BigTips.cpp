/*
 * Builds a tip label from the package item, shows it as a popup and keeps at most two tips in a
 * static list. A code is first turned into text and then takes the same path as plain text: create
 * the label, hook its dispose event, show it, then list and animate it in OnAddedToStage. A tip
 * holds its label only weakly, so the label's disposal has to end the entry, which it does through
 * Forget.
 */
#include "account/ui/BigTips.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "account/ui/LoginBigTips.h"
#include "account/ui/ResultCode.h"
#include "account/ui/TipAnimation.h"
#include "account/ui/TipsConst.h"
#include "engine/core/Log.h"
#include "engine/fui/GComponent.h"
#include "engine/fui/GRoot.h"
#include "engine/fui/UIPackage.h"
#include "engine/platform/Localization.h"
#include "engine/tween/Tweens.h"
#include "sdk/facade/Util.h"

namespace UserLogin {

using engine::fui::GObject;
using engine::fui::GObjectPtr;

namespace {
const TipAnimation::Style kStyle{TipsConst::TipsHeightPercent, true};
}

std::vector<std::shared_ptr<BigTips>>& BigTips::_bigTipsList() {
    static std::vector<std::shared_ptr<BigTips>> list;
    return list;
}

int BigTips::ListedCount() {
    return static_cast<int>(_bigTipsList().size());
}

void BigTips::Forget(const GObject* label) {
    auto& list = _bigTipsList();
    for (auto it = list.begin(); it != list.end();) {
        auto held = (*it)->label_.lock();
        // Entries whose label has already expired are swept out along with the one asked for.
        if (!held || held.get() == label) {
            TipAnimation::KillAll((*it)->tweens_);
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}

BigTips* BigTips::ShowTips(const std::string& text) {
    if (!engine::fui::UIPackage::GetItemByURL(TipsConst::TipsPath)) {
        engine::Log::Error("BigTips: 需要适配tips的路径 (" + std::string(TipsConst::TipsPath) +
                           "); tip not shown: " + text);
        return nullptr;
    }
    GObjectPtr label = engine::fui::UIPackage::CreateObjectFromURL(TipsConst::TipsPath);
    if (!label) return nullptr;
    label->SetText(text);
    if (auto* com = label->asCom()) com->opaque = false;
    label->SetTouchable(false);
    auto tip = std::make_shared<BigTips>();
    tip->label_ = label;
    // The raw pointer serves only as an identity to compare. Capturing the shared pointer here
    // would make the label own itself through its own event and never be freed.
    label->onDispose.Add([raw = label.get()] {
        BigTips::Forget(raw);
        LoginBigTips::Forget(raw);
    });
    engine::fui::GRoot::inst()->ShowPopup(label);
    OnAddedToStage(tip);
    // The pointer is borrowed: the list is the owner, so it is valid only until the tip is
    // dropped, about one second later at most.
    return tip.get();
}

BigTips* BigTips::ShowTips(int32_t code) {
    // The member's name is the text key; with no text for it, the key itself is shown.
    std::string text = engine::Localization::Get(ResultCodeName(code));
    sdk::Util::Log("ShowTips", text);
    return ShowTips(text);
}

void BigTips::ClearBigTips() {
    engine::fui::GComponent* top = engine::fui::GRoot::inst()->topLayer();
    // Collected first and disposed afterwards, because disposing a child can change the list being
    // walked; the weak pointers cover a tip that goes away in the meantime.
    std::vector<std::weak_ptr<GObject>> tips;
    for (const auto& child : top->children())
        if (child->name() == TipsConst::UiName) tips.push_back(child);
    for (auto& weak : tips)
        if (auto tip = weak.lock(); tip && !tip->isDisposed()) tip->Dispose();
}

void BigTips::OnAddedToStage(const std::shared_ptr<BigTips>& tip) {
    auto& list = _bigTipsList();
    if (tip->_hasShow) return;
    tip->_hasShow = true;
    // The newest tip makes way, not the oldest: with A and B listed, showing C fades B out and
    // leaves A and C. Its running tweens are killed first so that they do not compete with the
    // fade.
    if (list.size() > 1) {
        std::shared_ptr<BigTips> newest = list.back();
        list.pop_back();
        newest->_needToRemove = true;
        TipAnimation::KillAll(newest->tweens_);
        if (GObjectPtr label = newest->label_.lock()) TipAnimation::FadeAndDispose(label, kStyle);
    }
    GObjectPtr label = tip->label_.lock();
    // Counted after the eviction and before this tip is added, so it is 0 or 1.
    const int listedBefore = static_cast<int>(list.size());
    tip->_isCostCount = true;
    tip->tweens_ = TipAnimation::Play(label, listedBefore, kStyle);
    std::weak_ptr<GObject> weak = label;
    // Kept among the tip's tweens, so that KillAll also cancels this call when the tip is evicted
    // or its label disposed.
    tip->tweens_.push_back(engine::tween::Tweens::DelayedCall(1.0f, [weak] {
                               auto& all = _bigTipsList();
                               all.erase(std::remove_if(all.begin(), all.end(),
                                                        [&](const std::shared_ptr<BigTips>& t) {
                                                            if (t->label_.lock() != weak.lock()) return false;
                                                            t->_isCostCount = false;
                                                            return true;
                                                        }),
                                         all.end());
                           })->SetUpdate(engine::tween::UpdateClock::Unscaled));
    // The list owns the tip; the label's dispose hook and the 1 s call drop it.
    list.push_back(tip);
}

}  // namespace UserLogin
