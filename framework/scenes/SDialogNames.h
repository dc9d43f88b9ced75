#pragma once
#include <string>
#include <string_view>

namespace engine::fui {
class GComponent;
class GObject;
}  // namespace engine::fui

// A dialog's by-name access to the children of its content: text, visibility and loader icons. A
// missing child is reported once per name (with the content's address) and read as empty.
class SDialogNames {
  public:
    void Bind(engine::fui::GComponent* content, std::string owner);

    // The child, or nullptr (reported). A '.'-separated path reaches nested children.
    engine::fui::GObject* operator[](std::string_view name) const;
    bool Has(std::string_view name) const;

    std::string text(std::string_view name) const;
    void SetText(std::string_view name, const std::string& text) const;
    bool visible(std::string_view name) const;
    void SetVisible(std::string_view name, bool visible) const;
    // The icon address of a loader or button ("ui://Package/Item").
    void SetIcon(std::string_view name, const std::string& url) const;

  private:
    engine::fui::GObject* Find(std::string_view name, bool report) const;

    engine::fui::GComponent* content_ = nullptr;
    std::string owner_;
};
