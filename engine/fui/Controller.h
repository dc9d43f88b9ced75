#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/fui/EventListener.h"

namespace engine::fui {

class GComponent;

// A named set of pages on a component. Selecting a page applies the gears of the component's
// children (visibility, position, size, text, colour per page) and raises onChanged.
class Controller {
  public:
    Controller(GComponent* owner, std::string name, std::vector<std::string> pages);

    const std::string& name() const { return name_; }
    GComponent* owner() const { return owner_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    const std::vector<std::string>& pages() const { return pages_; }
    // -1 when the controller has no pages.
    int selectedIndex() const { return selectedIndex_; }
    // A page index out of range is logged and ignored.
    void SetSelectedIndex(int index);
    // "" when nothing is selected.
    std::string selectedPage() const;
    // An unknown page name is logged and ignored.
    void SetSelectedPage(std::string_view page);
    int previousIndex() const { return previousIndex_; }
    std::string previousPage() const;
    bool HasPage(std::string_view page) const;
    int PageIndex(std::string_view page) const;
    void AddPage(std::string page);

    // Raised after the selection changed (not when the same page is selected again).
    EventListener onChanged;

  private:
    GComponent* owner_ = nullptr;
    std::string name_;
    std::vector<std::string> pages_;
    int selectedIndex_ = -1;
    int previousIndex_ = -1;
};

}  // namespace engine::fui
