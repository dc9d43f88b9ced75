#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/fui/GComponent.h"

namespace UserLogin {

// The named direct children of one component, by name, and paths of child names below them. Unnamed children
// are skipped; of two children with one name the later one counts. A missing step of a path gives nothing.
class LoginObjectMap {
  public:
    explicit LoginObjectMap(engine::fui::GComponent* component);

    // The child named `first`, then the children named by `rest` inside each component on the way.
    template <class... Names>
    engine::fui::GObject* Get(std::string_view first, Names... rest) const {
        return Walk(Find(first), rest...);
    }
    // The object at the path when it is a T (a cast of the engine's UI kinds or a component subclass).
    template <class T, class... Names>
    bool GetObj(T*& result, std::string_view first, Names... rest) const {
        result = dynamic_cast<T*>(Get(first, rest...));
        return result != nullptr;
    }
    bool HasObj(std::string_view name) const { return Find(name) != nullptr; }
    size_t size() const { return children_.size(); }

  private:
    engine::fui::GObject* Find(std::string_view name) const;
    static engine::fui::GObject* Walk(engine::fui::GObject* at) { return at; }
    template <class... Names>
    static engine::fui::GObject* Walk(engine::fui::GObject* at, std::string_view next, Names... rest) {
        engine::fui::GComponent* com = at ? at->asCom() : nullptr;
        return Walk(com ? com->GetChild(next) : nullptr, rest...);
    }

    std::map<std::string, engine::fui::GObject*, std::less<>> children_;
};

}  // namespace UserLogin
