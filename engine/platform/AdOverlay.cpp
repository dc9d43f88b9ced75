/*
 * Builds a full-screen advert out of UI objects and runs its countdown. Open creates the object
 * tree and stores the callbacks, Update counts down and reports when the time is up, and the close
 * button or outside destruction reports the closing. Each closing path empties the stored
 * callbacks before calling out, so the closed callback runs at most once.
 */
#include "engine/platform/AdOverlay.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace engine {
namespace {
constexpr int kOverlayOrder = 10000;

GameObject* Child(GameObject* parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->AddComponent<UIRect>()->SetFixed(anchor, {0.5f, 0.5f}, position, size);
    return go;
}
Text* Label(GameObject* go, const std::string& text, float size, Color color) {
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = TextAlign::MiddleCenter;
    t->bold = true;
    return t;
}
}  // namespace

AdOverlay* AdOverlay::Open(bool rewarded, double seconds, Callbacks callbacks) {
    GameObject* root = GameObject::Create("[Advert]");
    Object::DontDestroyOnLoad(root);
    root->AddComponent<Canvas>()->sortingOrder = kOverlayOrder;
    auto* overlay = root->AddComponent<AdOverlay>();
    overlay->callbacks_ = std::move(callbacks);
    overlay->rewarded_ = rewarded;
    overlay->left_ = seconds;

    // The backdrop takes every tap, so nothing under the advert reacts.
    GameObject* backdrop = GameObject::Create("perde");
    backdrop->transform()->SetParent(root->transform(), false);
    backdrop->AddComponent<UIRect>()->StretchToParent();
    auto* shade = backdrop->AddComponent<Image>();
    shade->color = {0.05f, 0.06f, 0.1f, 0.94f};
    shade->raycastTarget = true;

    GameObject* card = Child(backdrop, "kart", {0.5f, 0.5f}, {0, 0}, {1100, 620});
    auto* cardImage = card->AddComponent<Image>();
    cardImage->shape = "roundrect";
    cardImage->cornerRadius = 28;
    cardImage->color = rewarded ? Color{0.16f, 0.36f, 0.62f, 1} : Color{0.42f, 0.2f, 0.5f, 1};
    cardImage->outlineColor = Color::white();
    cardImage->outlineWidth = 4;
    // The card lets taps through to the backdrop, which already swallows them.
    cardImage->raycastTarget = false;
    Label(Child(card, "tur", {0.5f, 0}, {0, 70}, {1000, 60}), rewarded ? "Rewarded video" : "Advert", 40,
          {1, 0.9f, 0.35f, 1});
    Label(Child(card, "metin", {0.5f, 0.5f}, {0, -30}, {1000, 160}), "Build higher. Fire harder.\nVolkaran",
          64, Color::white());
    overlay->countdown_ =
        Label(Child(card, "sayac", {0.5f, 1}, {0, -80}, {1000, 60}), "", 36, Color::white());

    GameObject* close = Child(backdrop, "kapat", {1, 0}, {-90, 90}, {110, 110});
    auto* closeImage = close->AddComponent<Image>();
    closeImage->shape = "circle";
    closeImage->color = {0.15f, 0.15f, 0.18f, 1};
    closeImage->outlineColor = Color::white();
    closeImage->outlineWidth = 4;
    // The lambda keeps a plain pointer to the overlay; the button sits under the overlay's own
    // root object.
    close->AddComponent<Button>()->onClick.AddListener([overlay] { overlay->CloseClicked(); });
    Label(Child(close, "x", {0.5f, 0.5f}, {0, 0}, {110, 110}), "X", 52, Color::white());
    // The countdown label was created empty, so it is filled here rather than staying blank until
    // the first Update.
    overlay->ShowCountdown();
    return overlay;
}

void AdOverlay::ShowCountdown() {
    Text* text = countdown_.get();
    // The label is held through a handle, which can be empty once the text is gone.
    if (!text) return;
    bool rewarded = rewarded_;
    // Rounding up keeps the number above zero until the time is really over: 4.2 shows 5 and 0.1
    // still shows 1.
    int seconds = static_cast<int>(std::ceil(left_));
    if (seconds > 0)
        text->text = (rewarded ? "Reward in " : "Ends in ") + std::to_string(seconds) + " s";
    else
        text->text = rewarded ? "Reward earned! Close to collect." : "Close to continue.";
}

void AdOverlay::Update() {
    // Once the time has run out nothing more happens here, which keeps the watched callback from
    // firing again on later frames.
    if (left_ <= 0) return;
    // Unscaled time keeps the countdown going while game time is slowed or paused.
    left_ -= Time::unscaledDeltaTime();
    ShowCountdown();
    // Only the frame that crosses zero gets this far with nothing left: 0.010 less a 0.016 s frame
    // gives -0.006. The overlay stays open afterwards until it is closed.
    if (left_ <= 0 && callbacks_.watched) callbacks_.watched();
}

// Closing early is allowed; a rewarded video closed before its end pays nothing.
void AdOverlay::CloseClicked() {
    // Taken out first because Detach clears the callbacks. It is called last, from a local copy,
    // so the handler runs after the overlay has let go of its state.
    std::function<void()> closed = std::move(callbacks_.closed);
    Detach();
    if (closed) closed();
}

// Closes without telling anyone: with the callbacks cleared before the destroy, OnDestroy finds
// nothing to call. An object already being destroyed is not destroyed again.
void AdOverlay::Detach() {
    callbacks_ = {};
    if (!gameObject()->IsDestroying()) Object::Destroy(gameObject());
}

void AdOverlay::OnDestroy() {
    // Removed from outside (the app shutting down): whoever showed it still hears that it closed.
    std::function<void()> closed = std::move(callbacks_.closed);
    // A moved-from std::function has no guaranteed state, so clearing makes sure both callbacks
    // are empty before the handler runs.
    callbacks_ = {};
    if (closed) closed();
}

}  // namespace engine
