/*
 * Fills the goods dialog from WebPayManager's pack list each time it is entered. OnInit picks the
 * content, OnEnter turns each pack into a pooled list row with its texts, icon and buy button, and
 * a click hands the pack's id to WebPayManager, which owns the rest of the purchase.
 */
#include "account/pay/ShopDialog.h"

#include "account/pay/PayTexts.h"
#include "account/pay/WebPayManager.h"
#include "account/ui/LoginUIManager.h"
#include "engine/core/Log.h"
#include "engine/fui/GList.h"
#include "engine/platform/Localization.h"

namespace UserLogin {

using engine::fui::GObject;

void ShopDialog::OnInit() {
    SetContentWith("UserLogin", "商店页面", FixMode::Center);
}

void ShopDialog::OnEnter() {
    // Wired before the list is looked up, so the dialog can still be closed when the early return
    // below leaves it without goods.
    AddButtonClick(
        "closeBtn", [this] { Close(); }, 0);
    GObject* listObject = contentPane()->GetChild("itemList");
    engine::fui::GList* list = listObject ? listObject->asList() : nullptr;
    if (!list) {
        engine::Log::Error("ShopDialog: the goods list 'itemList' is missing from 商店页面");
        return;
    }
    // Rows from an earlier entry go back to the pool first; otherwise each entry would append the
    // packs again.
    list->RemoveChildrenToPool();
    for (const WebPayManager::ShopGoodItem& good : WebPayManager::Instance().goodItems()) {
        GObject* item = list->AddItemFromPool();
        engine::fui::GComponent* row = item ? item->asCom() : nullptr;
        if (!row) continue;
        if (GObject* count = row->GetChild("count")) count->SetText(PayTexts::RewardText(good.rewardCount));
        if (GObject* icon = row->GetChild("icon")) icon->SetIcon(good.iconUrl);
        // The button shows what the payment page charges; the local amount beside it is an estimate.
        if (GObject* estimate = row->GetChild("estimate"))
            estimate->SetText(PayTexts::EstimateText(good.price));
        if (GObject* buy = row->GetChild("btnBuy")) {
            buy->SetText(PayTexts::PriceText(good.price));
            // The handler runs long after this loop, so it captures a copy of the id rather than
            // the loop's reference.
            const int32_t id = good.id;
            AddButtonClick(
                buy, [this, id] { Buy(id); }, 1.0f);
        }
    }
}

void ShopDialog::OnExit() {}

void ShopDialog::Buy(int32_t goodsId) {
    WebPayManager::Instance().RequestPay(goodsId, [](int32_t, int32_t) {
        LoginUIManager::ShowBigTips(engine::Localization::Get("pay.tip_purchase_ok"));
    });
}

}  // namespace UserLogin
