#pragma once
#include <any>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/fui/GGraph.h"
#include "framework/scenes/SDialog.h"
#include "framework/scenes/SDialogListener.h"

// Opens and closes the framework's dialogs on the UI root's normal layer, keeps them in opening order
// (the last is on top), and keeps one modal layer right under the top dialog. Escape (read each frame
// by the framework player) and taps on the modal layer go to the top dialog.
//
// Dialog objects live until their window is disposed (after the hide animation, or when the UI root is
// emptied), and are freed at the next safe point, never inside their own callbacks.
class SDialogManager {
  public:
    static SDialogManager& Instance();

    // Opens a new dialog of type T with the given arguments and answers it.
    template <class T, class... Args>
    T* OpenDialog(Args&&... args) {
        auto dialog = std::make_shared<T>();
        T* raw = dialog.get();
        std::vector<std::any> list;
        (list.emplace_back(std::forward<Args>(args)), ...);
        Open(std::move(dialog), typeid(T), std::move(list));
        return raw;
    }
    template <class T>
    bool HasDialog() const {
        return HasDialog(typeid(T));
    }
    bool HasDialog(std::type_index type) const;
    bool hasAnyDialog() const { return !open_.empty(); }
    // The first open dialog of type T (the lowest), or nullptr.
    template <class T>
    T* GetDialog() const {
        for (const auto& d : open_)
            if (d->type() == typeid(T)) return static_cast<T*>(d.get());
        return nullptr;
    }
    // The top dialog, or nullptr.
    SDialog* top() const { return open_.empty() ? nullptr : open_.back().get(); }
    int dialogCount() const { return static_cast<int>(open_.size()); }
    // Closes every open dialog, top first.
    void CloseAll();

    // The one modal layer (nullptr before a dialog first asked for it).
    engine::fui::GGraph* modalLayer() const { return modal_.get(); }

    // Per-frame work: the Escape key, and freeing dialogs whose window is gone.
    void Update();
    // Frees dialogs whose windows were disposed (called at safe points).
    void ReleaseDisposed();

    SDialogListener listener;

  private:
    friend class SDialog;

    void Open(std::shared_ptr<SDialog> dialog, std::type_index type, std::vector<std::any> args);
    // The dialog leaves the open list (its close notification); it stays alive until its window goes.
    void OnClosing(SDialog* dialog);
    void OnWindowDisposed(SDialog* dialog);
    void PlaceModalLayer(SDialog* over, float alpha);
    void PlaceModalLayerUnderTop();
    void OnModalTouched();

    std::vector<std::shared_ptr<SDialog>> open_;
    // Closing dialogs still animating out.
    std::vector<std::shared_ptr<SDialog>> closing_;
    // Dialogs whose windows are disposed, freed at the next safe point.
    std::vector<std::shared_ptr<SDialog>> disposed_;
    std::shared_ptr<engine::fui::GGraph> modal_;
};
