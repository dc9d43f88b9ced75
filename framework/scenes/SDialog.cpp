/*
 * Takes a dialog's window through its life: content is built and laid out in it, clicks are wired,
 * and tweens carry it in and out. SetContentWith needs the window to exist already and hands the
 * new pane to Layout. Close starts the way out, and OnCloseAnimationFinish ends it by disposing
 * the window, either from a tween's completion or directly when nothing is animated. The modal
 * layer belongs to SDialogManager, so the methods for it only forward.
 */
#include "framework/scenes/SDialog.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fui/GRoot.h"
#include "engine/fui/UIPackage.h"
#include "engine/tween/Tweens.h"
#include "framework/assets/LoadManager.h"
#include "framework/scenes/SClickGate.h"
#include "framework/scenes/SDialogManager.h"

using namespace engine;
using namespace engine::fui;

namespace {
constexpr float kShowDuration = 0.25f;
constexpr float kShowFromScale = 0.8f;
constexpr float kHideToScale = 0.8f;

// Dialog animations run on unscaled time: a paused game still opens and closes its dialogs.
tween::TweenPtr AnimateWindow(GComponent* window, float toScale, float toAlpha, float scaleSeconds,
                              float fadeSeconds, tween::Ease ease) {
    // The tweens hold the window weakly, so they never keep it alive; once it is gone the getters
    // answer 1 and the setters do nothing.
    std::weak_ptr<GObject> weak = window->shared_from_this();
    auto scale = tween::Tweens::To<float>(
        [weak] {
            auto w = weak.lock();
            return w ? w->scaleX() : 1.0f;
        },
        [weak](float s) {
            if (auto w = weak.lock(); w && !w->isDisposed()) w->SetScale(s, s);
        },
        toScale, scaleSeconds);
    scale->SetEase(ease)->SetUpdate(tween::UpdateClock::Unscaled);
    auto fade = tween::Tweens::To<float>(
        [weak] {
            auto w = weak.lock();
            return w ? w->alpha() : 1.0f;
        },
        [weak](float a) {
            if (auto w = weak.lock(); w && !w->isDisposed()) w->SetAlpha(a);
        },
        toAlpha, fadeSeconds);
    fade->SetEase(tween::Ease::Linear)->SetUpdate(tween::UpdateClock::Unscaled);
    // The longer of the two reports the end.
    return scaleSeconds >= fadeSeconds ? tween::TweenPtr(scale) : tween::TweenPtr(fade);
}
}  // namespace

// std::type_index has no default constructor, so type_ needs a starting value here.
SDialog::SDialog() : type_(typeid(SDialog)) {}

SDialog::~SDialog() = default;

void SDialog::InitData(std::vector<std::any> args) {
    args_ = std::move(args);
}

void SDialog::DoShowAnimation() {
    // Without an animation the finish hook runs at once, before this method returns.
    if (!useContentAnimation() || !World::HasCurrent() || !window_) {
        OnShowAnimationFinish();
        return;
    }
    // The tweens receive only their end values and read the current ones through getters, so the
    // small, transparent start state must be set before them.
    window_->SetScale(kShowFromScale, kShowFromScale);
    window_->SetAlpha(0);
    // OutBack carries the scale a little past 1 before it settles, while the fade stays linear.
    tween::TweenPtr end =
        AnimateWindow(window_.get(), 1, 1, kShowDuration, kShowDuration, tween::Ease::OutBack);
    // The dialog may be freed before the animation ends (the UI root emptied): hold it weakly.
    std::weak_ptr<SDialog> weak = weak_from_this();
    end->OnComplete([weak] {
        if (auto dialog = weak.lock()) dialog->OnShowAnimationFinish();
    });
}

void SDialog::DoHideAnimation() {
    if (!useContentAnimation() || !World::HasCurrent() || !window_ || window_->isDisposed()) {
        OnCloseAnimationFinish();
        return;
    }
    // The durations come from overridable methods: with a scale of 0.15 and a fade of 0.4, the
    // fade's end finishes the close, so neither is cut short.
    tween::TweenPtr end =
        AnimateWindow(window_.get(), kHideToScale, 0, closeScaleDur(), closeFadeDur(), tween::Ease::InQuad);
    std::weak_ptr<SDialog> weak = weak_from_this();
    end->OnComplete([weak] {
        if (auto dialog = weak.lock()) dialog->OnCloseAnimationFinish();
    });
}

void SDialog::InitTouchListener() {
    // The manager routes modal-layer taps and Escape to the top dialog (OnTouchModalLayer, Close).
}

void SDialog::ShowModelLayer() {
    SDialogManager::Instance().PlaceModalLayer(this, modalLayerAlpha());
}

void SDialog::OnTouchModalLayer() {
    if (closeOnModalTouch()) Close();
}

void SDialog::RemoveModalLayer() {
    SDialogManager::Instance().PlaceModalLayerUnderTop();
}

void SDialog::OnCloseAnimationFinish() {
    // OnClose comes before Dispose so that an override still finds the window as it was.
    OnClose();
    // Disposing raises the window's dispose event, and the manager frees this dialog later.
    if (window_ && !window_->isDisposed()) window_->Dispose();
}

bool SDialog::SetContentWith(const std::string& packageName, const std::string& resourceName, FixMode mode) {
    // Set before the checks because their error lines print it.
    contentURL_ = "ui://" + packageName + "/" + resourceName;
    if (!window_) {
        Log::Error("SDialog: " + contentURL_ + " set as content of a dialog that was not opened");
        return false;
    }
    if (!LoadManager::AddFuiPackage(packageName)) return false;
    GObjectPtr content = UIPackage::CreateObject(packageName, resourceName);
    GComponent* com = content ? content->asCom() : nullptr;
    if (!com) {
        Log::Error("SDialog: no component " + contentURL_ + " for a dialog");
        return false;
    }
    // Reached only when the new component exists, so a failed call leaves the earlier pane in
    // place.
    if (contentPane_) window_->RemoveChild(contentPane_, true);
    // contentPane_ is a non-owning pointer; the local `content` keeps the component alive until
    // the window has it as a child.
    contentPane_ = com;
    fixMode_ = mode;
    window_->AddChild(content);
    names_.Bind(contentPane_, contentURL_);
    Layout();
    return true;
}

// Needs both window_ and contentPane_ set, which SetContentWith ensures before calling.
void SDialog::Layout() {
    GRoot* root = GRoot::inst();
    if (fixMode_ == FixMode::Full) {
        window_->SetSize(root->width(), root->height());
        window_->SetXY(0, 0);
        contentPane_->SetSize(root->width(), root->height());
        contentPane_->SetXY(0, 0);
        // The window outlives a change of content, so its relations are added only once; each new
        // pane gets its own.
        if (window_->relations().empty()) {
            window_->AddRelation(RelationType::Width);
            window_->AddRelation(RelationType::Height);
        }
        contentPane_->AddRelation(RelationType::Width);
        contentPane_->AddRelation(RelationType::Height);
    } else {
        window_->SetSize(contentPane_->width(), contentPane_->height());
        contentPane_->SetXY(0, 0);
        // An 800x600 pane on a 1920x1080 root puts the window at (560, 240).
        window_->SetXY((root->width() - window_->width()) / 2, (root->height() - window_->height()) / 2);
        if (window_->relations().empty()) {
            window_->AddRelation(RelationType::Center_Center);
            window_->AddRelation(RelationType::Middle_Middle);
        }
    }
    // Scale animations turn about the window's centre; the position stays its top-left corner.
    window_->SetPivot(0.5f, 0.5f, false);
}

bool SDialog::AddButtonClick(std::string_view name, std::function<void()> callback, float clickInterval) {
    GObject* child = names_.Has(name) ? names_[name] : nullptr;
    if (!child) {
        Log::Error("SDialog: no button '" + std::string(name) + "' in " +
                   (contentURL_.empty() ? std::string("a dialog without content") : contentURL_));
        return false;
    }
    if (!callback) return false;
    // typeid(*this) gives the most derived class, so equally named buttons in two dialog types
    // have separate intervals.
    const std::string key = std::string(typeid(*this).name()) + "/" + std::string(name);
    child->onClick.Add([key, clickInterval, callback = std::move(callback)] {
        if (SClickGate::Accept(key, clickInterval)) callback();
    });
    return true;
}

bool SDialog::AddButtonClick(GObject* object, std::function<void()> callback, float clickInterval) {
    if (!object || !callback) return false;
    // The far-past start lets the first click through. The time sits behind a shared_ptr so that
    // copies of the handler share it and the non-mutable lambda can write it.
    auto lastClick = std::make_shared<double>(-1e9);
    object->onClick.Add([callback = std::move(callback), clickInterval, lastClick] {
        const double now = Time::unscaledTimeAsDouble();
        if (now - *lastClick < clickInterval) return;
        *lastClick = now;
        // The time is stored before the call, so a click raised from within the callback already
        // counts as a repeat.
        callback();
    });
    return true;
}

void SDialog::Close() {
    if (closing_) return;
    // Set before the hooks run, so a Close() from OnExit or from a close listener returns at once.
    closing_ = true;
    // While it animates out, taps go to what lies under it.
    if (window_) window_->SetTouchable(false);
    OnExit();
    // The manager must hear of the close before the hide: without an animation, DoHideAnimation
    // runs OnClose and disposes the window before it returns.
    SDialogManager::Instance().OnClosing(this);
    DoHideAnimation();
}
