/*
 * Indexes the named children once, in the constructor, as plain pointers that do not keep them
 * alive; a null component gives an empty map.
 */
#include "account/ui/LoginObjectMap.h"

namespace UserLogin {

LoginObjectMap::LoginObjectMap(engine::fui::GComponent* component) {
    if (!component) return;
    for (const auto& child : component->children())
        if (!child->name().empty()) children_[child->name()] = child.get();
}

engine::fui::GObject* LoginObjectMap::Find(std::string_view name) const {
    auto it = children_.find(name);
    return it == children_.end() ? nullptr : it->second;
}

}  // namespace UserLogin
