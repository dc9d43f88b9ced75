/*
 * Sets one property of an object according to the selected page of a controller. The gear's kind
 * decides which property is meant; a page without a stored value falls back to the default read
 * from the object. That default has to be captured before the first Apply, which overwrites the
 * same property.
 */
#include "engine/fui/Gear.h"

#include "engine/fui/Controller.h"
#include "engine/fui/GObject.h"

namespace engine::fui {

void Gear::CaptureDefault(const GObject& object) {
    switch (kind_) {
        case GearKind::XY:
            defaultVector_ = object.xy();
            break;
        case GearKind::Size:
            // Position and size share one field, which works because a gear has a single kind.
            defaultVector_ = object.size();
            break;
        case GearKind::Text:
            defaultText_ = object.text();
            break;
        case GearKind::Color:
            defaultColor_ = object.color();
            break;
        case GearKind::Alpha:
            defaultFloat_ = object.alpha();
            break;
        case GearKind::Visible:
            // Visibility needs no default: a page is either listed or not.
            break;
    }
}

void Gear::Apply(GObject& object, const Controller& controller) const {
    const std::string page = controller.selectedPage();
    switch (kind_) {
        case GearKind::Visible:
            // With no pages listed, the object is hidden on every page.
            object.SetVisible(visiblePages_.count(page) > 0);
            break;
        case GearKind::XY: {
            auto it = vectors_.find(page);
            Vector2 v = it != vectors_.end() ? it->second : defaultVector_;
            object.SetXY(v.x, v.y);
            break;
        }
        case GearKind::Size: {
            auto it = vectors_.find(page);
            Vector2 v = it != vectors_.end() ? it->second : defaultVector_;
            object.SetSize(v.x, v.y);
            break;
        }
        case GearKind::Text: {
            auto it = texts_.find(page);
            // A stored empty text counts as a value, so it blanks the object and does not bring
            // back the default.
            object.SetText(it != texts_.end() ? it->second : defaultText_);
            break;
        }
        case GearKind::Color: {
            auto it = colors_.find(page);
            object.SetColor(it != colors_.end() ? it->second : defaultColor_);
            break;
        }
        case GearKind::Alpha: {
            auto it = floats_.find(page);
            object.SetAlpha(it != floats_.end() ? it->second : defaultFloat_);
            break;
        }
    }
}

}  // namespace engine::fui
