#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/fui/GObject.h"

// A UI package is one JSON file, content/resources/fairygui/NAME.json:
//
//   {
//     "name": "Demo",                          the package name (the file name without ".json")
//     "components": {                          the items of the package, by item name
//       "Dialog": {
//         "size": [600, 400],
//         "kind": "component",                 or "button" / "list": what an instance of the item is
//         "opaque": true,                      the whole rectangle takes the pointer (default true)
//         "clip": false,                       children are clipped to the rectangle
//         "button": {"mode": "check", "title": "OK", "icon": "ui://Demo/Star"},   kind "button" only
//         "controllers": [{"name": "state", "pages": ["ok", "no"], "selected": 0}],
//         "children": [ CHILD, ... ],
//         "transitions": [{"name": "shake", "items": [
//             {"target": "box", "action": "shake", "time": 0, "duration": 0.4, "amplitude": 8},
//             {"target": "", "action": "scale", "time": 0, "duration": 0.2, "from": [0.5, 0.5],
//              "to": [1, 1], "ease": "backOut"}]}]
//       }
//     }
//   }
//
// A CHILD has a "type" and a "name" and may set: "xy", "size", "pivot" ([0..1, 0..1]), "anchor"
// (the position is the pivot point), "scale", "rotation" (degrees, clockwise), "alpha", "visible",
// "touchable", "sortingOrder", "relations" (any of "left", "right", "top", "bottom", "width",
// "height", "center", "middle": kept relative to the parent's edges when it is resized) and
// "gears": [{"controller": "state", "visible": ["ok"]}, {"controller": "state", "xy": {"no": [4, 0]}},
// with "size", "text", "color" and "alpha" keyed by page in the same way].
// By type:
//   "graph"    "shape" (rect, roundrect, ellipse, polygon, empty), "fill", "line", "lineSize",
//              "radius", "points"
//   "image"    "file" (a PNG under the resource root), "color"
//   "text"     "text", "fontSize", "color", "align" (left, center, right), "valign" (top, middle,
//              bottom), "bold", "outline", "outlineColor", "wrap", "autoSize", "vars" ({"name": "x"},
//              switches template variables on), "templateVars"
//   "richtext" as text, with "[url=ID]…[/url]" links and "[color=#RRGGBB]…[/color]"
//   "input"    as text, and "prompt", "password", "maxLength", "editable"
//   text, richtext and input may name a "textKey" and an input a "promptKey": a key of the string
//   tables under "lang/", shown in the current language in place of "text" or "prompt" (TextKeys.h)
//   "loader"   "url" ("ui://Package/Item" or a PNG path), "fill" (none, scale, scaleFree), "color"
//   "button"   "src" (an item of kind button giving the look, "Item" or "ui://Package/Item"),
//              "title", "icon", "mode" (common, check, radio), "selected", "fill", "titleColor",
//              "fontSize", "titleKey" (a localisation key for the title)
//   "list"     "defaultItem" (an address), "layout" (column, row), "lineGap", "items" (a number of
//              items to make), "itemTitles" (the titles of the items made)
//   "component" "src" (an item: its tree is built in place)
// Colours are "#RRGGBB", "#RRGGBBAA" or [r, g, b, a]. Addresses are "ui://Package/Item"; an address
// of another package loads that package when it is not yet loaded.
//
// Limits: a package file is at most kMaxFileBytes (a longer one is not loaded), it holds at most kMaxItems
// items (the rest are left out) and each text, title and prompt is at most TextLimit::kMaxBytes (cut).
// Each is logged once at load and named by the content check.

namespace engine::fui {

class UIPackage;

// One item of a package (a component description) and the address that names it.
struct PackageItem {
    UIPackage* owner = nullptr;
    std::string name;
    const nlohmann::json* description = nullptr;
    std::string url() const;
};

// The loaded UI packages of the process, and the way objects are created from their items.
class UIPackage {
  public:
    // Reads the text of a package file: (package name, extension) → the file's text, or nothing.
    using LoadFunc =
        std::function<std::optional<std::string>(const std::string& name, const std::string& extension)>;

    // Loads "fairygui/NAME.json" from the resource root, or answers the package already loaded under
    // that name. A missing or broken file logs one error and answers nullptr.
    static UIPackage* AddPackage(const std::string& name);
    // The same with a custom reader of the package file.
    static UIPackage* AddPackage(const std::string& name, LoadFunc load);
    // Registers a package from a document in memory (tools and tests). Errors are logged.
    static UIPackage* AddPackageFromJson(const std::string& name, const nlohmann::json& document,
                                         const std::string& file = "");
    static UIPackage* GetById(std::string_view id);
    static UIPackage* GetByName(std::string_view name);
    static void RemovePackage(std::string_view name);
    static void RemoveAllPackages();
    static std::vector<UIPackage*> GetPackages();

    // Builds an object of an item; a missing package or item logs one error and answers nullptr.
    static GObjectPtr CreateObject(const std::string& packageName, const std::string& itemName);
    static GObjectPtr CreateObjectFromURL(const std::string& url);
    // "ui://Package/Item" for an existing item, "" (no error) otherwise.
    static std::string GetItemURL(const std::string& packageName, const std::string& itemName);
    // The item an address names (loading its package if needed), or nullptr without an error line.
    static const PackageItem* GetItemByURL(const std::string& url);
    // Splits "ui://Package/Item"; false when the text is not such an address.
    static bool ParseURL(std::string_view url, std::string& package, std::string& item);
    static constexpr std::string_view kURLPrefix = "ui://";
    static constexpr size_t kMaxFileBytes = 1024 * 1024;
    static constexpr size_t kMaxItems = 500;

    const std::string& name() const { return name_; }
    const std::string& id() const { return name_; }
    // The file the package was read from, for messages.
    const std::string& file() const { return file_; }
    const PackageItem* GetItem(std::string_view itemName) const;
    std::vector<std::string> itemNames() const;
    GObjectPtr CreateObject(const std::string& itemName) const;

    // Checks a package document and its addresses (the --check-content validator for "fairygui/").
    static void Validate(const std::string& file, const nlohmann::json& document, ContentErrors& errors);
    // Logs an error once per distinct text (broken references found each time an item is built).
    static void ReportOnce(const std::string& line);

  private:
    UIPackage() = default;
    // `checking`: the content check reports the item limit itself, so it is not logged as well.
    static UIPackage* Register(const std::string& name, nlohmann::json document, const std::string& file,
                               bool checking = false);

    std::string name_;
    std::string file_;
    nlohmann::json document_;
    std::vector<PackageItem> items_;
};

}  // namespace engine::fui
