#pragma once
// The dialog base of the publisher framework.
//
// A dialog is a class derived from SDialogX<itself> that builds its content in OnInit and wires its
// buttons; the dialog manager opens it over a dimmed modal layer, animates it in and out, and tells
// listeners. Usage:
//
//   class RewardDialog : public SDialogX<RewardDialog> {
//   protected:
//       void OnInit() override {
//           SetContentWith("Reward", "RewardDialog", FixMode::Center);  // ui://Reward/RewardDialog
//           names().SetText("amount", *Arg<std::string>(0));            // the first OpenDialog argument
//           AddButtonClick("okBtn", [this] { Close(); });               // double taps within 0.3 s count
//           once
//       }
//       bool closeOnModalTouch() const override { return false; }       // only the button closes it
//   };
//
//   RewardDialog::OpenDialog(std::string("+500"));   // answers the dialog
//   if (RewardDialog::isShowing()) ...
//   SDialogManager::Instance().listener.OnDialogOpen(this, [](std::type_index type) { ... });
//
// Opening runs, in this order: InitData(args), ShowModelLayer(), the window is added to the UI root, the
// manager's open notification, OnInit(), DoShowAnimation(), OnEnter(), InitTouchListener(). Close()
// runs OnExit(), tells the manager (the close notification; the modal layer moves to the dialog below),
// then DoHideAnimation(); when the hide ends, OnCloseAnimationFinish() runs OnClose() and disposes the
// window. Escape or a tap on the modal layer closes the top dialog unless it says otherwise.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/fui/GComponent.h"
#include "framework/scenes/SDialogNames.h"

// How SetContentWith lays the content out: centred on the root at its own size, or stretched over it.
enum class FixMode { Center = 0, Full = 1 };

class SDialog : public std::enable_shared_from_this<SDialog> {
  public:
    static constexpr float kDefaultClickInterval = 0.3f;
    // Normal-layer sorting order of dialogs and their modal layer: above the scene's UI panels.
    static constexpr int kSortingOrder = 1000;

    SDialog();
    virtual ~SDialog();
    SDialog(const SDialog&) = delete;
    SDialog& operator=(const SDialog&) = delete;

    // --- overridable operations, in the order of the dialog contract ---
    // Scale and fade the window in and out (false: it appears and goes at once).
    virtual bool useContentAnimation() const { return true; }
    // Alpha of the black modal layer while this dialog is on top.
    virtual float modalLayerAlpha() const { return 0.6f; }
    // Keeps the arguments of OpenDialog; read them with Arg<T>(i).
    virtual void InitData(std::vector<std::any> args);
    virtual void DoShowAnimation();
    virtual void OnShowAnimationFinish() {}
    // Seconds of the hide's scale-down and fade-out.
    virtual float closeScaleDur() const { return 0.15f; }
    virtual float closeFadeDur() const { return 0.15f; }
    virtual void DoHideAnimation();
    // The window is about to be disposed (after the hide animation).
    virtual void OnClose() {}
    // Builds the content (SetContentWith) and wires it.
    virtual void OnInit() {}
    // The dialog is shown (its show animation has started).
    virtual void OnEnter() {}
    // Close() was called; the dialog is still on screen.
    virtual void OnExit() {}
    // Wires the modal layer's tap to OnTouchModalLayer.
    virtual void InitTouchListener();
    // Puts the manager's one modal layer under this dialog.
    virtual void ShowModelLayer();
    // A tap on the modal layer while this dialog is on top: closes it when closeOnModalTouch().
    virtual void OnTouchModalLayer();
    // Moves the modal layer to the dialog below, or takes it away when none is left.
    virtual void RemoveModalLayer();
    // Runs OnClose() and disposes the window.
    virtual void OnCloseAnimationFinish();

    // Whether a tap on the modal layer / the Escape key closes the dialog while it is on top.
    virtual bool closeOnModalTouch() const { return true; }
    virtual bool closeOnEscape() const { return true; }

    // --- for derived dialogs ---
    // Registers the UI package when needed and builds the content from its component, centred or
    // full-screen. False (one error line) when the package or component is missing: the dialog then
    // shows nothing but can still be closed.
    bool SetContentWith(const std::string& packageName, const std::string& resourceName, FixMode mode);
    // Runs `callback` on a click of the content's child `name` (a '.'-separated path reaches nested
    // children); clicks closer together than `clickInterval` seconds (unscaled time) are ignored, also
    // across a close and reopen of a dialog of this type (SClickGate); 0 takes every click. False (one
    // error line) when there is no such child.
    bool AddButtonClick(std::string_view name, std::function<void()> callback,
                        float clickInterval = kDefaultClickInterval);
    // The same for an object of the content (a list row's button); its interval holds for that object.
    bool AddButtonClick(engine::fui::GObject* object, std::function<void()> callback,
                        float clickInterval = kDefaultClickInterval);
    // Runs OnExit, tells the manager and hides the dialog; later calls do nothing.
    void Close();

    // The content component (nullptr before SetContentWith succeeded).
    engine::fui::GComponent* contentPane() const { return contentPane_; }
    // The content's children by name: names()["title"], names().SetText("title", "Hello").
    SDialogNames& names() { return names_; }
    // The window the content sits in (on the UI root while the dialog is open).
    engine::fui::GComponent* window() const { return window_.get(); }

    const std::vector<std::any>& args() const { return args_; }
    // The i-th argument of OpenDialog as a T, or nullptr when it is missing or of another type.
    template <class T>
    const T* Arg(size_t i) const {
        return i < args_.size() ? std::any_cast<T>(&args_[i]) : nullptr;
    }
    // The same by value, `fallback` when it is missing or of another type (an optional argument).
    template <class T>
    T Arg(size_t i, T fallback) const {
        const T* value = Arg<T>(i);
        return value ? *value : std::move(fallback);
    }

    std::type_index type() const { return type_; }
    bool isClosing() const { return closing_; }
    // The "ui://Package/Item" of the content, for messages.
    const std::string& contentURL() const { return contentURL_; }

  private:
    friend class SDialogManager;

    void Layout();

    std::shared_ptr<engine::fui::GComponent> window_;
    engine::fui::GComponent* contentPane_ = nullptr;
    FixMode fixMode_ = FixMode::Center;
    std::string contentURL_;
    SDialogNames names_;
    std::vector<std::any> args_;
    std::type_index type_;
    bool closing_ = false;
};
