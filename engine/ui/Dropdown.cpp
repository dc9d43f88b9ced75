/*
 * Keeps a clamped selection in a list of options and draws it as a box that can open into a
 * scrolling list. The expanded flag decides how input is read: closed, a click opens the list;
 * open, the list is the UISystem overlay, every point hits it, and a click picks a row or just
 * closes. Drawing, hit testing and scrolling share the same row height, visible count and first
 * visible index, so what is seen and what is clicked agree.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
// captionText answers a reference, so the empty case needs a string that outlives the call.
const std::string kEmpty;
constexpr float kPadding = 12;
}  // namespace

DrawRect Dropdown::OwnRect() const {
    auto* rect = GetComponent<UIRect>();
    return rect ? rect->WorldRect() : DrawRect{};
}

void Dropdown::SetValueWithoutNotify(int index) {
    int count = static_cast<int>(options.size());
    // An empty list is handled apart because its upper bound would be -1, below the lower one.
    // With three options, index 7 becomes 2.
    value = count == 0 ? 0 : std::clamp(index, 0, count - 1);
}

void Dropdown::SetValue(int index) {
    int before = value;
    SetValueWithoutNotify(index);
    // Compares after clamping, so Down on the last option notifies nobody.
    if (value != before) onValueChanged.Invoke(value);
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
}

void Dropdown::ClearOptions() {
    options.clear();
    // Resets the selection without running onValueChanged.
    value = 0;
}

const std::string& Dropdown::captionText() const {
    return value >= 0 && value < static_cast<int>(options.size()) ? options[static_cast<size_t>(value)]
                                                                  : kEmpty;
}

float Dropdown::ItemHeight() const {
    // The floor of 1 keeps OptionAt from dividing by zero when there is no rect to take the height
    // from.
    return itemHeight > 0 ? itemHeight : std::max(OwnRect().h, 1.0f);
}

int Dropdown::VisibleCount() const {
    return std::min(static_cast<int>(options.size()), std::max(maxVisibleItems, 1));
}

// Opens upwards only if the list overruns the bottom of the design area and fits above; when
// neither side has room it stays below.
DrawRect Dropdown::ListRect() const {
    DrawRect own = OwnRect();
    float h = VisibleCount() * ItemHeight();
    DrawRect r{own.x, own.y + own.h, own.w, h};
    if (r.y + r.h > UIRect::kDesignHeight && own.y - h >= 0) r.y = own.y - h;  // no room below: open upwards
    return r;
}

int Dropdown::OptionAt(Vector2 p) const {
    if (!expanded_) return -1;
    DrawRect r = ListRect();
    if (!r.Contains(p)) return -1;
    // With rows 40 high and firstVisible_ 3, a point 90 below the list's top is row 2, option 5.
    // The clamp below holds a point on the bottom edge to the last row.
    int row = static_cast<int>((p.y - r.y) / ItemHeight());
    int index = firstVisible_ + std::clamp(row, 0, VisibleCount() - 1);
    return index < static_cast<int>(options.size()) ? index : -1;
}

// Centres the selection where the ends allow: with 20 options and 8 visible, value 10 starts the
// list at 6, while value 19 would start at 15 and is held to 12.
void Dropdown::Show() {
    if (expanded_ || !interactable || options.empty()) return;
    expanded_ = true;
    // Start with the selected option in view.
    firstVisible_ = std::clamp(value - VisibleCount() / 2, 0,
                               std::max(0, static_cast<int>(options.size()) - VisibleCount()));
    if (UISystem* ui = UISystem::Current()) ui->SetOverlay(this);
}

void Dropdown::Hide() {
    if (!expanded_) return;
    expanded_ = false;
    // Gives up the overlay only if it is still this one, so closing late cannot close another
    // widget's.
    if (UISystem* ui = UISystem::Current(); ui && ui->overlay() == this) ui->SetOverlay(nullptr);
}

void Dropdown::OnDisable() {
    Hide();
}
void Dropdown::OnDestroy() {
    Hide();
}

bool Dropdown::HitTest(Vector2 p) const {
    if (expanded_) return true;  // the open list takes every press, so a press outside closes it
    auto* rect = GetComponent<UIRect>();
    return rect && rect->Contains(p);
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (UISystem* ui = UISystem::Current()) ui->SetFocus(this);
    if (!expanded_) {
        Show();
        return;
    }
    // The option must be read before Hide, since OptionAt answers -1 once the list is closed.
    // Listeners of SetValue then find it already closed.
    int index = OptionAt(e.position);
    Hide();
    if (index >= 0) SetValue(index);
}

void Dropdown::OnKey(UIKey key) {
    if (!interactable) return;
    switch (key) {
        case UIKey::Up:
        case UIKey::Down: {
            SetValue(value + (key == UIKey::Up ? -1 : 1));
            // Keep the selected option inside the open list.
            const int maxFirst = std::max(0, static_cast<int>(options.size()) - VisibleCount());
            // Scrolls no further than needed: with 8 visible from 0, moving to option 8 gives the
            // range 1 to 8, so the list starts at 1.
            firstVisible_ =
                std::clamp(std::clamp(firstVisible_, value - VisibleCount() + 1, value), 0, maxFirst);
            break;
        }
        case UIKey::Enter:
            expanded_ ? Hide() : Show();
            break;
        case UIKey::Escape:
            Hide();
            break;
        default:
            break;
    }
}

void Dropdown::OnScroll(PointerEventData& e) {
    int maxFirst = std::max(0, static_cast<int>(options.size()) - VisibleCount());
    // A positive delta moves towards the first option, in whole rows.
    firstVisible_ = std::clamp(firstVisible_ - static_cast<int>(e.scrollDelta), 0, maxFirst);
}

void Dropdown::Draw(DrawList& list) {
    auto* rect = GetComponent<UIRect>();
    if (!rect) return;
    DrawRect r = rect->WorldRect();
    list.SetSpace(DrawSpace::UI);
    Color bg = backgroundColor;
    if (!interactable) bg.a *= 0.5f;
    UISystem* ui = UISystem::Current();
    const bool focused = ui && ui->focused() == this;
    list.Shape(DrawOp::Rect, r, 0, {}, bg, focused ? Color{0.25f, 0.55f, 1.0f, 1} : outlineColor,
               focused ? 4.0f : 2.0f);
    TextStyle style;
    style.fontSize = fontSize;
    style.color = textColor;
    style.align = TextAlign::MiddleLeft;
    style.wrap = false;
    float arrow = std::min(r.h * 0.3f, 20.0f);
    list.Text(captionText(), {r.x + kPadding, r.y, r.w - 2 * kPadding - arrow * 2, r.h}, style);
    Vector2 tip{r.x + r.w - kPadding - arrow, r.y + r.h * 0.5f + arrow * 0.4f};
    list.FillPolygon(
        {{tip.x - arrow * 0.7f, tip.y - arrow * 0.8f}, {tip.x + arrow * 0.7f, tip.y - arrow * 0.8f}, tip},
        textColor);
    if (!expanded_) return;

    DrawKey saved = list.key();
    // The list moves to its own layer for these calls only; the saved key is put back at the end
    // so that later drawing keeps its order.
    list.SetKey({kListLayer, 0});
    list.PushClip(UIRect::DesignScreen(), true);
    DrawRect lr = ListRect();
    list.Shape(DrawOp::Rect, lr, 0, {}, backgroundColor, outlineColor, 2);
    float ih = ItemHeight();
    for (int row = 0; row < VisibleCount(); ++row) {
        int index = firstVisible_ + row;
        if (index >= static_cast<int>(options.size())) break;
        DrawRect item{lr.x, lr.y + row * ih, lr.w, ih};
        if (index == value) list.FillRect({item.x + 2, item.y + 2, item.w - 4, item.h - 4}, highlightColor);
        list.Text(options[static_cast<size_t>(index)],
                  {item.x + kPadding, item.y, item.w - 2 * kPadding, item.h}, style);
    }
    list.PopClip();
    list.SetKey(saved);
}

}  // namespace engine
