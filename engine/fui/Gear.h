#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine::fui {

class Controller;
class GObject;

// What a gear changes on its object when its controller switches page.
enum class GearKind { Visible, XY, Size, Text, Color, Alpha };

// One property of a child bound to a controller of its parent: per page a value; pages without a
// value use the value the object had when the gear was made (its default). A visibility gear lists
// the pages on which the object is shown.
class Gear {
  public:
    Gear(std::string controller, GearKind kind) : controller_(std::move(controller)), kind_(kind) {}

    const std::string& controller() const { return controller_; }
    GearKind kind() const { return kind_; }

    void SetVisiblePages(std::set<std::string> pages) { visiblePages_ = std::move(pages); }
    void SetVectorValue(const std::string& page, Vector2 v) { vectors_[page] = v; }
    void SetTextValue(const std::string& page, std::string text) { texts_[page] = std::move(text); }
    void SetColorValue(const std::string& page, Color c) { colors_[page] = c; }
    void SetFloatValue(const std::string& page, float f) { floats_[page] = f; }
    // Remembers the object's current value as the default for pages without one.
    void CaptureDefault(const GObject& object);
    void Apply(GObject& object, const Controller& controller) const;

  private:
    std::string controller_;
    GearKind kind_;
    std::set<std::string> visiblePages_;
    std::map<std::string, Vector2> vectors_;
    std::map<std::string, std::string> texts_;
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
    Vector2 defaultVector_;
    std::string defaultText_;
    Color defaultColor_;
    float defaultFloat_ = 1;
};

}  // namespace engine::fui
