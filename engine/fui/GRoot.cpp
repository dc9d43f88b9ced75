/*
 * Keeps the two layers of the screen's object tree, fits them to the screen, draws them and picks
 * the object under the pointer. Added objects go to the normal layer and pop-ups to the top layer,
 * never directly under the root. A change of design resolution passes through one layout step,
 * which gives the root and both layers the same size.
 */
#include "engine/fui/GRoot.h"

#include <algorithm>

#include "engine/fui/FuiPointerTarget.h"

namespace engine::fui {

GRoot* GRoot::inst() {
    // Kept for the whole process (never destroyed at exit, when other statics may already be gone).
    static auto* root = new std::shared_ptr<GRoot>(std::make_shared<GRoot>());
    return root->get();
}

GRoot::GRoot() {
    name_ = "GRoot";
    normal_ = std::make_shared<GComponent>();
    normal_->SetName("normalLayer");
    top_ = std::make_shared<GComponent>();
    top_->SetName("topLayer");
    // The base version is called because this class's own AddChild would put the layer into the
    // normal layer, that is, into itself.
    GComponent::AddChild(normal_);
    GComponent::AddChild(top_);
    Layout();
}

GRoot::~GRoot() = default;

void GRoot::Reset() {
    GRoot* root = inst();
    // The root and its layers stay the same objects, so pointers to them remain valid across a
    // reset.
    root->normalLayer()->RemoveChildren(true);
    root->topLayer()->RemoveChildren(true);
    root->SetTouchable(true);
    root->SetVisible(true);
    root->SetAlpha(1);
    root->SetContentScaleFactor(kScreenWidth, kScreenHeight);
}

GObject* GRoot::AddChild(GObjectPtr child) {
    return normalLayer()->AddChild(std::move(child));
}

void GRoot::ShowPopup(GObjectPtr popup) {
    topLayer()->AddChild(std::move(popup));
}

void GRoot::HidePopup(GObject* popup) {
    topLayer()->RemoveChild(popup, false);
}

void GRoot::SetContentScaleFactor(float designWidth, float designHeight) {
    // Layout() divides by both values, so zero and negative sizes leave the old resolution in
    // place.
    if (designWidth <= 0 || designHeight <= 0) return;
    design_ = {designWidth, designHeight};
    Layout();
}

void GRoot::Layout() {
    // The smaller ratio makes the whole design fit, and the other axis gains room: a 1280x960
    // design gives min(1.5, 1.125) = 1.125 and a root about 1706.7 wide and 960 high.
    scaleFactor_ = std::min(kScreenWidth / design_.x, kScreenHeight / design_.y);
    SetScale(scaleFactor_, scaleFactor_);
    float w = kScreenWidth / scaleFactor_, h = kScreenHeight / scaleFactor_;
    SetSize(w, h);
    normal_->SetSize(w, h);
    top_->SetSize(w, h);
}

void GRoot::Draw(DrawList& list) {
    list.SetSpace(DrawSpace::UI);
    list.SetKey({kLayer, 0});
    list.SetOwner("GRoot");
    GObject::Draw(list, 1.0f);
}

UIPointerTarget* GRoot::PickTarget(Vector2 designPoint) {
    if (!visible_) return nullptr;
    if (!touchable_) {
        // An untouchable root still keeps presses on its windows from reaching what lies below.
        for (GComponent* layer : {normalLayer(), topLayer()})
            for (const auto& child : layer->children())
                if (child->visible() && child->GlobalRect().Contains(designPoint))
                    return FuiPointerTarget::Blocker();
        return nullptr;
    }
    GObject* hit = HitTest(designPoint);
    // The root and its layers span the whole screen, so a hit on one of them means empty space and
    // is left to whatever lies below.
    if (!hit || hit == this || hit == normal_.get() || hit == top_.get()) return nullptr;
    return hit->pointerTarget();
}

}  // namespace engine::fui
