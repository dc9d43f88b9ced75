/*
 * Turns pointer events into the state, look and events of a button. Press and release set down_, a
 * click may change selected_, and both lead to UpdateState, which picks the page of the "button"
 * controller. The button takes hits for its whole rectangle, so its children do not receive the
 * pointer themselves.
 */
#include "engine/fui/GButton.h"

#include "engine/fui/Controller.h"

namespace engine::fui {

void GButton::ConstructLook() {
    // Decided once here: children added later do not switch off the plain box.
    hasLook_ = numChildren() > 0;
    // A title set before the children existed wins over the child's own text; otherwise the
    // child's text becomes the title.
    if (GObject* titleChild = GetChild("title"); titleChild && !title_.empty())
        titleChild->SetText(title_);
    else if (titleChild && title_.empty())
        title_ = titleChild->text();
    if (GObject* iconChild = GetChild("icon"); iconChild && !icon_.empty()) iconChild->SetIcon(icon_);
    UpdateState();
}

void GButton::SetTitle(const std::string& title) {
    title_ = title;
    if (GObject* titleChild = GetChild("title")) titleChild->SetText(title);
}

void GButton::SetIcon(const std::string& url) {
    icon_ = url;
    if (GObject* iconChild = GetChild("icon")) iconChild->SetIcon(url);
}

void GButton::SetSelected(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    UpdateState();
    onChanged.Call(this);
}

void GButton::UpdateState() {
    Controller* state = GetController("button");
    if (!state) return;
    // Pressed comes before selected, and a page the controller lacks falls through to the next
    // choice. A selected button that is held down shows "down", or "selected" if there is no
    // "down" page.
    const char* page = down_ && state->HasPage("down")           ? "down"
                       : selected_ && state->HasPage("selected") ? "selected"
                                                                 : "up";
    if (state->HasPage(page)) state->SetSelectedPage(page);
}

void GButton::FireClick() {
    ++clickCount_;
    // The selection changes before onClick, so click handlers read the new value. Clicking a
    // selected Radio button again raises onClick but not onChanged.
    if (mode == ButtonMode::Check)
        SetSelected(!selected_);
    else if (mode == ButtonMode::Radio)
        SetSelected(true);
    onClick.Call(this);
}

void GButton::DrawContent(DrawList& list) {
    if (!hasLook_) {
        Color fill = fillColor;
        if (down_)
            fill = Color::Lerp(fillColor, Color::black(), 0.25f);
        else if (selected_)
            fill = Color::Lerp(fillColor, Color::white(), 0.3f);
        // The shorter side sets the corner: a 200 by 60 box gets a radius of 12.
        float radius = std::min(width_, height_) * 0.2f;
        list.FillRoundRect({0, 0, width_, height_}, radius, fill);
        if (!title_.empty()) {
            TextStyle style;
            style.fontSize = titleSize;
            style.color = titleColor;
            style.align = TextAlign::MiddleCenter;
            list.Text(title_, {0, 0, width_, height_}, style);
        }
    }
    GComponent::DrawContent(list);
}

GObject* GButton::HitTest(Vector2 globalPoint) {
    if (!visible_ || !touchable_ || disposed_) return nullptr;
    Vector2 local = GlobalToLocal(globalPoint);
    if (local.x < 0 || local.y < 0 || local.x > width_ || local.y > height_) return nullptr;
    return this;
}

uint32_t GButton::HandledPointerEvents() const {
    return kPointerDown | kPointerClick;
}

void GButton::OnPointerDown(PointerEventData& e) {
    down_ = true;
    UpdateState();
    GComponent::OnPointerDown(e);
}

void GButton::OnPointerUp(PointerEventData& e) {
    down_ = false;
    UpdateState();
    GComponent::OnPointerUp(e);
}

void GButton::OnPointerClick(PointerEventData& e) {
    FireClick();
}

}  // namespace engine::fui
