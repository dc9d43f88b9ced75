#pragma once
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/fui/GComponent.h"

namespace engine::fui {

enum class ListLayout { SingleColumn, SingleRow };

// A scrolling list of items made from a default item address ("ui://Package/Item"). Items removed
// to the pool are reused by AddItemFromPool. Setting numItems with an itemRenderer makes exactly
// that many items and calls the renderer for each (index, item). A click on an item raises
// onClickItem with the item in EventContext::data (a GObject*). Drag or wheel scrolls it.
class GList : public GComponent {
  public:
    std::string defaultItem;
    ListLayout layout = ListLayout::SingleColumn;
    float lineGap = 0;
    std::function<void(int index, GObject* item)> itemRenderer;
    EventListener onClickItem;

    // An item from the pool or a new one from `url` (the default item when empty); nullptr and one
    // error line when the address does not resolve. The item is not added to the list.
    GObject* GetFromPool(const std::string& url = "");
    GObject* AddItemFromPool(const std::string& url = "");
    void RemoveChildToPoolAt(int index);
    void RemoveChildToPool(GObject* child);
    void RemoveChildrenToPool();
    int numItems() const { return numChildren(); }
    void SetNumItems(int count);
    int poolSize() const { return static_cast<int>(pool_.size()); }

    // Scroll position in units along the layout axis (0 = start).
    float scrollPos() const { return scrollPos_; }
    void SetScrollPos(float pos);
    float maxScrollPos() const;
    // Places the items one after another; called after changes.
    void Relayout();

    uint32_t HandledPointerEvents() const override;
    void OnDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    Vector2 ChildrenOffset() const override;

  protected:
    void OnSizeChanged(float oldWidth, float oldHeight) override;

  private:
    void Hook(GObject* item);
    float ContentLength() const;

    std::vector<GObjectPtr> pool_;
    // The item GetFromPool handed out, owned here until it is added.
    GObjectPtr pendingFromPool_;
    std::set<const GObject*> hooked_;
    float scrollPos_ = 0;
};

}  // namespace engine::fui
