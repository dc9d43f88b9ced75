/*
 * Builds the named package item once in Awake and adds it to the root still invisible, so that
 * OnEnable and OnDisable only switch visibility. When the package or the item is missing, ui_
 * stays null and the later callbacks do nothing.
 */
#include "engine/fui/UIPanel.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/fui/GRoot.h"
#include "engine/fui/UIPackage.h"

namespace engine::fui {

void UIPanel::Awake() {
    if (!UIPackage::AddPackage(packageName)) return;  // the package reported why
    ui_ = UIPackage::CreateObject(packageName, componentName);
    if (!ui_) return;
    GRoot* root = GRoot::inst();
    if (center)
        ui_->SetXY((root->width() - ui_->width()) * 0.5f, (root->height() - ui_->height()) * 0.5f);
    else
        ui_->SetXY(position.x, position.y);
    ui_->SetSortingOrder(sortingOrder);
    ui_->SetVisible(false);
    root->AddChild(ui_);
}

void UIPanel::OnEnable() {
    if (ui_) ui_->SetVisible(true);
}

void UIPanel::OnDisable() {
    if (ui_) ui_->SetVisible(false);
}

void UIPanel::OnDestroy() {
    if (ui_) ui_->Dispose();
    ui_.reset();
}

}  // namespace engine::fui
