/*
 * Keeps a list of page names and the index of the selected one. Selecting by name resolves to an
 * index and goes through SetSelectedIndex, which stores the new state, lets the owner pass the
 * change to its children and then calls the listeners, so a handler finds the children already
 * switched.
 */
#include "engine/fui/Controller.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/fui/GComponent.h"

namespace engine::fui {

Controller::Controller(GComponent* owner, std::string name, std::vector<std::string> pages)
    : owner_(owner), name_(std::move(name)), pages_(std::move(pages)) {
    // The first page is selected silently: neither the owner nor onChanged is told.
    if (!pages_.empty()) selectedIndex_ = 0;
}

void Controller::SetSelectedIndex(int index) {
    if (index < 0 || index >= pageCount()) {
        Log::Error("fui: controller '" + name_ + "' of '" + (owner_ ? owner_->name() : std::string()) +
                   "' has no page " + std::to_string(index));
        return;
    }
    if (index == selectedIndex_) return;
    // Both indices are stored before the owner and listeners run. Going from page 0 to 2 leaves
    // previous 0 and selected 2.
    previousIndex_ = selectedIndex_;
    selectedIndex_ = index;
    if (owner_) owner_->OnControllerChanged(*this);
    onChanged.Call(owner_);
}

std::string Controller::selectedPage() const {
    return selectedIndex_ >= 0 ? pages_[selectedIndex_] : std::string();
}

void Controller::SetSelectedPage(std::string_view page) {
    int index = PageIndex(page);
    if (index < 0) {
        Log::Error("fui: controller '" + name_ + "' of '" + (owner_ ? owner_->name() : std::string()) +
                   "' has no page '" + std::string(page) + "'");
        return;
    }
    SetSelectedIndex(index);
}

std::string Controller::previousPage() const {
    // The previous index is -1 until the first change, which gives "".
    return previousIndex_ >= 0 && previousIndex_ < pageCount() ? pages_[previousIndex_] : std::string();
}

bool Controller::HasPage(std::string_view page) const {
    return PageIndex(page) >= 0;
}

int Controller::PageIndex(std::string_view page) const {
    // With duplicate names the first one wins.
    auto it = std::find(pages_.begin(), pages_.end(), page);
    return it == pages_.end() ? -1 : static_cast<int>(it - pages_.begin());
}

void Controller::AddPage(std::string page) {
    pages_.push_back(std::move(page));
    if (selectedIndex_ < 0) selectedIndex_ = 0;
}

}  // namespace engine::fui
