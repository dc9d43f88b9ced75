/*
 * Owns every dialog and moves it through three lists: open, closing while it hides, and disposed
 * until it can be freed. Open builds the window and runs the opening hooks, OnClosing takes the
 * dialog out of the open list and notifies, and the window's dispose event puts it among the
 * disposed, which the next Update or Open releases. The back of the open list is the top dialog;
 * it receives Escape and modal taps, and the single modal graph is moved under it whenever the top
 * changes.
 */
#include "framework/scenes/SDialogManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/fui/GRoot.h"
#include "engine/input/Input.h"
#include "framework/scenes/SPlayer.h"

using namespace engine;
using namespace engine::fui;

namespace {
// Moves the owning pointer out before erasing its slot, so the dialog survives the removal.
// Returns null when the list does not hold it, which callers use to tell which state a dialog is
// in.
template <class List>
std::shared_ptr<SDialog> Take(List& list, SDialog* dialog) {
    auto it = std::find_if(list.begin(), list.end(), [dialog](const auto& d) { return d.get() == dialog; });
    if (it == list.end()) return nullptr;
    std::shared_ptr<SDialog> taken = std::move(*it);
    list.erase(it);
    return taken;
}
}  // namespace

SDialogManager& SDialogManager::Instance() {
    static SDialogManager manager;
    return manager;
}

bool SDialogManager::HasDialog(std::type_index type) const {
    return std::any_of(open_.begin(), open_.end(), [type](const auto& d) { return d->type() == type; });
}

void SDialogManager::Open(std::shared_ptr<SDialog> dialog, std::type_index type, std::vector<std::any> args) {
    ReleaseDisposed();
    if (World::HasCurrent()) SPlayer::Current();  // its frame update reads Escape for the dialogs
    SDialog* raw = dialog.get();
    raw->type_ = type;
    auto window = std::make_shared<GComponent>();
    window->SetName("SDialog");
    window->opaque = true;
    window->SetSortingOrder(SDialog::kSortingOrder);
    // Captures a plain pointer: a shared one would form a cycle, since the dialog owns the window
    // and the window owns this handler.
    window->onDispose.Add([this, raw] { OnWindowDisposed(raw); });
    raw->window_ = window;
    // Listed before the hooks run, so HasDialog and top() already report the dialog to InitData
    // and to the open listeners.
    open_.push_back(std::move(dialog));

    raw->InitData(std::move(args));
    // The window has no parent yet, so the modal layer is appended to the normal layer; the window
    // added next, with the same sorting order, lands above it.
    raw->ShowModelLayer();
    GRoot::inst()->AddChild(window);
    listener.EmitEvent(SDialogEvent::Open, type);
    if (raw->isClosing()) return;  // an open listener closed it
    raw->OnInit();
    raw->DoShowAnimation();
    raw->OnEnter();
    raw->InitTouchListener();
}

void SDialogManager::OnClosing(SDialog* dialog) {
    std::shared_ptr<SDialog> taken = Take(open_, dialog);
    if (!taken) return;
    const std::type_index type = dialog->type();
    closing_.push_back(std::move(taken));
    // The dialog has already left the open list, so top() now answers the one below, and the layer
    // moves there or is taken away.
    dialog->RemoveModalLayer();
    listener.EmitEvent(SDialogEvent::Close, type);
}

void SDialogManager::OnWindowDisposed(SDialog* dialog) {
    // The window goes in the middle of its own dispose event: keep the dialog (which holds the window)
    // alive until the next safe point.
    std::shared_ptr<SDialog> taken = Take(closing_, dialog);
    const bool wasOpen = !taken;
    if (!taken) taken = Take(open_, dialog);
    if (!taken) return;
    const std::type_index type = dialog->type();
    disposed_.push_back(std::move(taken));
    if (wasOpen) {
        // Disposed without Close (the UI root was emptied): still a close for the listeners.
        dialog->closing_ = true;
        PlaceModalLayerUnderTop();
        listener.EmitEvent(SDialogEvent::Close, type);
    }
}

void SDialogManager::ReleaseDisposed() {
    disposed_.clear();
}

// Each Close removes the last entry, so the loop ends when the list is empty; a dialog opened by a
// close listener meanwhile is closed too.
void SDialogManager::CloseAll() {
    while (!open_.empty()) open_.back()->Close();
}

void SDialogManager::PlaceModalLayer(SDialog* over, float alpha) {
    if (!modal_ || modal_->isDisposed()) {
        modal_ = std::make_shared<GGraph>();
        modal_->SetName("SDialogModalLayer");
        modal_->onClick.Add([this] { OnModalTouched(); });
    }
    GRoot* root = GRoot::inst();
    modal_->DrawRect(root->width(), root->height(), 0, Color::clear(), Color(0, 0, 0, 1));
    modal_->SetAlpha(alpha);
    modal_->SetSortingOrder(SDialog::kSortingOrder);
    if (modal_->relations().empty()) {
        modal_->AddRelation(RelationType::Width);
        modal_->AddRelation(RelationType::Height);
    }
    GComponent* layer = root->normalLayer();
    GComponent* window = over ? over->window() : nullptr;
    std::shared_ptr<GObject> keep = modal_;
    // Detached before the index is read, because its own slot would shift the result: [modal, A,
    // B] becomes [A, B], B is at 1, and inserting there gives [A, modal, B].
    if (modal_->parent()) modal_->parent()->RemoveChild(modal_.get());
    const int index = window && window->parent() == layer ? layer->GetChildIndex(window) : -1;
    if (index >= 0)
        layer->AddChildAt(keep, index);
    else
        layer->AddChild(keep);
}

void SDialogManager::PlaceModalLayerUnderTop() {
    if (SDialog* below = top()) {
        below->ShowModelLayer();
        return;
    }
    if (modal_ && modal_->parent()) modal_->parent()->RemoveChild(modal_.get());
}

void SDialogManager::OnModalTouched() {
    if (SDialog* dialog = top()) dialog->OnTouchModalLayer();
}

void SDialogManager::Update() {
    ReleaseDisposed();
    // The key is asked for only once the top dialog accepts Escape, so one that refuses it does
    // not take the key press.
    if (SDialog* dialog = top(); dialog && dialog->closeOnEscape() && Input::TakeKeyDown(KeyCode::Escape))
        dialog->Close();
}
