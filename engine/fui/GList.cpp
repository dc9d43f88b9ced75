/*
 * Keeps items in a row or column, recycles removed ones through a pool and scrolls them as a
 * block. An added item gets one click listener, then Relayout writes its position along the layout
 * axis. Scrolling never changes those positions: ChildrenOffset shifts the children by the scroll
 * position, and drag, wheel, resize and relayout all pass through the clamp in SetScrollPos.
 */
#include "engine/fui/GList.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/fui/UIPackage.h"

namespace engine::fui {

namespace {
constexpr float kWheelStep = 60.0f;
}

GObject* GList::GetFromPool(const std::string& url) {
    const std::string& address = url.empty() ? defaultItem : url;
    // The most recently pooled first, so a list emptied and refilled gets its items back in order.
    for (auto it = pool_.rbegin(); it != pool_.rend(); ++it) {
        if ((*it)->resourceURL() == address) {
            GObject* item = it->get();
            // Keeps the item alive once it leaves the pool. The next successful call replaces this
            // reference, so add the item before asking for another.
            pendingFromPool_ = *it;
            // base() of a reverse iterator points one past its element, hence the step: for the
            // last of 3 items it yields index 2, not the end.
            pool_.erase(std::next(it).base());
            return item;
        }
    }
    GObjectPtr made = UIPackage::GetItemByURL(address) ? UIPackage::CreateObjectFromURL(address) : nullptr;
    if (!made) {
        UIPackage::ReportOnce("fui: list '" + name_ + "' cannot make items from '" + address +
                              "': no such item");
        return nullptr;
    }
    pendingFromPool_ = made;
    return made.get();
}

GObject* GList::AddItemFromPool(const std::string& url) {
    GObject* item = GetFromPool(url);
    if (!item) return nullptr;
    AddChild(std::move(pendingFromPool_));
    Hook(item);
    Relayout();
    return item;
}

void GList::Hook(GObject* item) {
    // A reused item still carries its listener; a second one would raise onClickItem twice per
    // click.
    if (hooked_.count(item)) return;
    hooked_.insert(item);
    std::weak_ptr<GObject> self = weak_from_this();
    item->onClick.Add([self, item](EventContext&) {
        auto list = self.lock();
        // The listener stays on items that were pooled or moved elsewhere, so only a current child
        // reports its click.
        if (list && item->parent() == list.get())
            static_cast<GList*>(list.get())->onClickItem.Call(list.get(), item);
    });
    item->onDispose.Add([self, item]() {
        if (auto list = self.lock()) static_cast<GList*>(list.get())->hooked_.erase(item);
    });
}

void GList::RemoveChildToPoolAt(int index) {
    GObjectPtr child = RemoveChildAt(index, false);
    if (!child) return;
    pool_.push_back(std::move(child));
    Relayout();
}

void GList::RemoveChildToPool(GObject* child) {
    RemoveChildToPoolAt(GetChildIndex(child));
}

void GList::RemoveChildrenToPool() {
    // Emptying from the end pools A, B, C as C, B, A, and the search from the back then hands out
    // A first.
    while (numChildren() > 0) {
        GObjectPtr child = RemoveChildAt(numChildren() - 1, false);
        pool_.push_back(std::move(child));
    }
    Relayout();
}

void GList::SetNumItems(int count) {
    count = std::max(0, count);
    // Without the break, an address that yields no item would loop forever; the renderer then runs
    // only for the items that exist.
    while (numChildren() < count)
        if (!AddItemFromPool()) break;
    while (numChildren() > count) {
        GObjectPtr child = RemoveChildAt(numChildren() - 1, false);
        pool_.push_back(std::move(child));
    }
    if (itemRenderer)
        for (int i = 0; i < numChildren(); ++i) itemRenderer(i, GetChildAt(i));
    Relayout();
}

float GList::ContentLength() const {
    float length = 0;
    int shown = 0;
    for (const auto& child : children_) {
        if (!child->visible()) continue;
        length += layout == ListLayout::SingleColumn ? child->height() : child->width();
        ++shown;
    }
    // Gaps count only between shown items, as Relayout places them: three of 40 with gap 10 give
    // 140, so a viewport of 100 scrolls up to 40.
    if (shown > 1) length += lineGap * (shown - 1);
    return length;
}

float GList::maxScrollPos() const {
    float viewport = layout == ListLayout::SingleColumn ? height_ : width_;
    return std::max(0.0f, ContentLength() - viewport);
}

void GList::SetScrollPos(float pos) {
    scrollPos_ = std::clamp(pos, 0.0f, maxScrollPos());
}

void GList::Relayout() {
    float pos = 0;
    for (const auto& child : children_) {
        if (!child->visible()) continue;
        if (layout == ListLayout::SingleColumn) {
            child->SetXY(child->x(), pos);
            pos += child->height() + lineGap;
        } else {
            child->SetXY(pos, child->y());
            pos += child->width() + lineGap;
        }
    }
    // Hidden or removed items shorten the content, so the old position may now lie past the end.
    SetScrollPos(scrollPos_);
}

Vector2 GList::ChildrenOffset() const {
    return layout == ListLayout::SingleColumn ? Vector2{0, -scrollPos_} : Vector2{-scrollPos_, 0};
}

void GList::OnSizeChanged(float oldWidth, float oldHeight) {
    GComponent::OnSizeChanged(oldWidth, oldHeight);
    SetScrollPos(scrollPos_);
}

uint32_t GList::HandledPointerEvents() const {
    return GComponent::HandledPointerEvents() | kPointerDrag | kPointerScroll;
}

void GList::OnDrag(PointerEventData& e) {
    // The drag is in design units; the list may sit under a scaled root or parent.
    Affine2D m = GlobalTransform();
    float scale = layout == ListLayout::SingleColumn ? std::hypot(m.c, m.d) : std::hypot(m.a, m.b);
    if (scale <= 0) return;
    float delta = layout == ListLayout::SingleColumn ? e.delta.y : e.delta.x;
    // Content follows the pointer, so dragging forward scrolls back; at scale 0.5 a drag of 30
    // moves 60 local units.
    SetScrollPos(scrollPos_ - delta / scale);
}

void GList::OnScroll(PointerEventData& e) {
    SetScrollPos(scrollPos_ + e.scrollDelta * kWheelStep);
}

}  // namespace engine::fui
