/*
 * Builds the test-mode button for stepping through display currencies and keeps its label current.
 * A touch release runs SwitchCurrency, which lets CurrencyCountry store and apply the next country
 * and then shows the code it answers; an account change reaches the label through ShowCountry too.
 * The class holds the button and label only by weak reference, so it does not keep them alive, and
 * label updates do nothing once the label is gone.
 */
#include "account/currency/CurrencyTestButton.h"

#include "account/currency/CurrencyCountry.h"
#include "engine/core/World.h"
#include "engine/fui/GGraph.h"
#include "engine/fui/GRoot.h"
#include "engine/fui/GTextField.h"
#include "engine/platform/Localization.h"
#include "engine/render/DrawList.h"
#include "framework/util/Util.h"
#include "sdk/facade/Util.h"

namespace currency {

using namespace engine::fui;

void CurrencyTestButton::InitTestModeBtn() {
    if (!CurrencyCountry::UseCurrency) return;
    if (!::Util::IsTestMode()) {
        sdk::Util::Log("InitTestModeBtn", "测试模式没开-不创建按钮");
        return;
    }
    // The weak reference is empty before the first creation and after the button is destroyed, so
    // a new one can be made in both cases.
    if (currencyTestBtn()) {
        sdk::Util::Log("InitTestModeBtn", "有按钮存在-不再创建");
        return;
    }
    auto button = std::make_shared<GComponent>();
    button->SetName("currencyTestBtn");
    button->SetSize(Width, Height);
    button->SetSortingOrder(10000);
    button->opaque = true;
    auto back = std::make_shared<GGraph>();
    back->DrawRect(Width, Height, 2, engine::Color::clear(), engine::Color::black());
    back->SetAlpha(0.3f);
    button->AddChild(back);
    auto label = std::make_shared<GTextField>();
    label->textFormat.size = 30;
    label->textFormat.color = engine::Color::magenta();
    label->textFormat.align = engine::TextAlign::MiddleRight;
    label->SetSize(Width, Height);
    // The pivot is also the anchor, so the position set next is the label's centre: 75, 25 on the
    // 150 by 50 button, which makes the two cover the same area.
    label->SetPivot(0.5f, 0.5f, true);
    label->SetXY(Width * 0.5f, Height * 0.5f);
    label->SetTouchable(false);
    SetLabel(*label, Currency::GetCountryCode());
    button->AddChild(label);
    GRoot* root = GRoot::inst();
    // Sits 2 from the left and 5 above the bottom edge: with a root height of 720, y is 720 - 50 -
    // 5 = 665.
    button->SetXY(2, root->height() - Height - 5);
    button->AddRelation(RelationType::Bottom_Bottom);
    button->AddRelation(RelationType::Left_Left);
    button->onTouchEnd.Add([] { SwitchCurrency(); });
    _currencyTestBtn = button;
    _currencyTestBtnText = label;
    root->ShowPopup(button);
}

void CurrencyTestButton::SetLabel(GTextField& label, const std::string& code) {
    const std::string text = engine::Localization::Format("currency.test_button", {code});
    label.SetText(text);
    // A language's longer word for "currency" must not be cut at the button's edge: the font shrinks. Only
    // a world that draws measures, so a headless run never loads the font library for a label nobody sees.
    if (!engine::World::HasCurrent() || !engine::World::Current().renderingEnabled()) return;
    engine::TextStyle style;
    // Starts again from 30 for each text, so a short label regains its size after a long one. The
    // size is set before measuring, so the loop stops with the fitting size in place: the first
    // whose width is at most 144. If none fits, 13 stays.
    for (int size = 30; size > 12; --size) {
        style.fontSize = static_cast<float>(size);
        label.textFormat.size = static_cast<float>(size);
        if (engine::DrawList::MeasureText(text, style).x <= Width - 6) break;
    }
}

void CurrencyTestButton::SwitchCurrency() {
    ShowCountry(CurrencyCountry::SwitchCurrency());
}

void CurrencyTestButton::ShowCountry(const std::string& code) {
    // Locking keeps the label alive while its text is changed.
    if (auto label = _currencyTestBtnText.lock()) SetLabel(*label, code);
}

}  // namespace currency
