/*
 * Keeps a static list of at most two shown labels with their tweens. ShowTips makes room, creates
 * the label, shows it and animates it, in that order; the entry then leaves through the one-second
 * call, through eviction by a later tip, or through Forget when the label is disposed. Entries
 * hold their labels weakly, so the list does not keep a label alive.
 */
#include "account/ui/LoginBigTips.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "account/ui/BigTips.h"
#include "account/ui/TipAnimation.h"
#include "engine/core/Log.h"
#include "engine/fui/GComponent.h"
#include "engine/fui/GRoot.h"
#include "engine/fui/UIPackage.h"
#include "engine/tween/Tweens.h"

namespace UserLogin {

using engine::fui::GObject;
using engine::fui::GObjectPtr;

std::vector<LoginBigTips::Entry>& LoginBigTips::List() {
    static std::vector<Entry> list;
    return list;
}

void LoginBigTips::Forget(const GObject* label) {
    auto& list = List();
    for (auto it = list.begin(); it != list.end();) {
        auto held = it->label.lock();
        if (!held || held.get() == label) {
            TipAnimation::KillAll(it->data.tweenList);
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}

GObject* LoginBigTips::ShowTips(const std::string& text) {
    auto& list = List();
    // With two tips listed, the newer one is taken out and faded before the next is added, so the
    // older tip finishes its run undisturbed and the list never exceeds two.
    if (list.size() > 1) {
        Entry newest = std::move(list.back());
        list.pop_back();
        TipAnimation::KillAll(newest.data.tweenList);
        if (GObjectPtr label = newest.label.lock()) TipAnimation::FadeAndDispose(label, {});
    }
    GObjectPtr label = engine::fui::UIPackage::CreateObjectFromURL(TipsUrl);
    if (!label) {
        engine::Log::Error("LoginBigTips: no tip item at " + std::string(TipsUrl) +
                           "; tip not shown: " + text);
        return nullptr;
    }
    label->SetText(text);
    if (auto* com = label->asCom()) com->opaque = false;
    label->SetTouchable(false);
    engine::fui::GRoot::inst()->ShowPopup(label);
    // Read before the new entry is pushed: 0 for a lone tip, 1 when another is still listed.
    const int listedBefore = static_cast<int>(list.size());
    // Whoever disposes the label (a scene change, ClearBigTips), no stale entry may stay behind in either
    // list.
    label->onDispose.Add([raw = label.get()] {
        LoginBigTips::Forget(raw);
        BigTips::Forget(raw);
    });
    Entry entry;
    entry.label = label;
    entry.data.tweenList = TipAnimation::Play(label, listedBefore, {});
    std::weak_ptr<GObject> weak = label;
    entry.data.tweenList.push_back(
        engine::tween::Tweens::DelayedCall(1.0f, [weak] {
            auto& all = List();
            for (auto& e : all)
                if (e.label.lock() == weak.lock()) e.data.tag = 0;
            all.erase(std::remove_if(all.begin(), all.end(), [](const Entry& e) { return e.data.tag == 0; }),
                      all.end());
        })->SetUpdate(engine::tween::UpdateClock::Unscaled));
    list.push_back(std::move(entry));
    return label.get();
}

}  // namespace UserLogin
