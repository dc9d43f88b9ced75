/*
 * Builds a tree of UI objects from a package item's JSON description. Create makes the top object
 * and hands it to BuildComponent, which creates the children through CreateChild; a child that
 * refers to another item leads back to BuildComponent one level deeper, until a depth or object
 * limit ends it. Faults found in the content go to sink_ with a path to the place, and building
 * goes on with a fallback, a placeholder or without that part. With checkAddresses_ set, the same
 * walk looks localisation keys up instead of binding them.
 */
#include "engine/fui/UIObjectFactory.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Content.h"
#include "engine/core/JsonNumber.h"
#include "engine/core/TextLimit.h"
#include "engine/fui/Controller.h"
#include "engine/fui/GButton.h"
#include "engine/fui/GComponent.h"
#include "engine/fui/GGraph.h"
#include "engine/fui/GImage.h"
#include "engine/fui/GList.h"
#include "engine/fui/GLoader.h"
#include "engine/fui/GRichTextField.h"
#include "engine/fui/GTextField.h"
#include "engine/fui/GTextInput.h"
#include "engine/fui/Gear.h"
#include "engine/fui/TextKeys.h"
#include "engine/fui/Transition.h"
#include "engine/fui/UIPackage.h"

namespace engine::fui {

using nlohmann::json;

namespace {
constexpr int kMaxDepth = 16;
// An item builds at most this many objects (unless changed), and a list at most this many numbered items.
constexpr int kMaxObjects = 10000;
// Shared by all factories of the process, so a changed limit also applies to a factory already at
// work.
int objectLimit = kMaxObjects;
constexpr int kMaxListItems = 1000;

std::optional<Vector2> ReadVec2(const json& j) {
    if (!j.is_array() || j.size() != 2) return std::nullopt;
    const std::optional<float> x = JsonNumber::Read<float>(j[0]), y = JsonNumber::Read<float>(j[1]);
    if (!x || !y) return std::nullopt;
    return Vector2{*x, *y};
}

// Accepts a hex string or a list of three or four numbers: [1, 0, 0] is opaque red, since a
// missing fourth number means alpha 1.
std::optional<Color> ReadColor(const json& j) {
    if (j.is_string()) return Color::FromHex(j.get<std::string>());
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Every component is tested first, because get<float> throws on a value that is not a
        // number.
        for (const auto& v : j)
            if (!JsonNumber::Fits<float>(v)) return std::nullopt;
        return Color{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
                     j.size() == 4 ? j[3].get<float>() : 1.0f};
    }
    return std::nullopt;
}

// A value of the wrong type counts as missing. A node that is not an object is fine too, because
// find then answers end(), which lets callers pass list entries unchecked.
std::string String(const json& node, const char* key, const std::string& fallback = "") {
    auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// A number a float does not hold (1e300) is no number here either: the fallback stands.
float Number(const json& node, const char* key, float fallback) {
    return JsonNumber::Member(node, key, fallback).value_or(fallback);
}

int Integer(const json& node, const char* key, int fallback) {
    return JsonNumber::Member(node, key, fallback).value_or(fallback);
}

bool Bool(const json& node, const char* key, bool fallback) {
    auto it = node.find(key);
    return it != node.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// Must match the branches in CreateChild. A type listed here without a branch of its own would be
// built as a component, that being the last else.
const std::set<std::string> kChildTypes = {"graph",  "image",  "text", "richtext", "input",
                                           "loader", "button", "list", "component"};
}  // namespace

// A value that is not a string is shown as its JSON, so 5 gives "5" and true gives "true". The
// size is taken before the cut so that the report can tell how long the text was.
std::string UIObjectFactory::Text(const json& value, const std::string& where) {
    std::string text = value.is_string() ? value.get<std::string>() : value.dump();
    const size_t bytes = text.size();
    if (TextLimit::Cut(text)) sink_(where, TextLimit::Problem(bytes));
    return text;
}

// Unlike the overload for a bare value, this one does not turn numbers into text: anything but a
// string gives an empty text.
std::string UIObjectFactory::Text(const json& node, const char* key, const std::string& where) {
    auto it = node.find(key);
    return it != node.end() && it->is_string() ? Text(*it, where + "/" + key) : std::string();
}

std::string UIObjectFactory::Text(const json& list, size_t index, const std::string& where) {
    return Text(list[index], where + "/" + std::to_string(index));
}

int UIObjectFactory::ObjectLimit() {
    return objectLimit;
}

void UIObjectFactory::SetObjectLimit(int limit) {
    objectLimit = std::max(limit, 1);
}

UIObjectFactory::UIObjectFactory(ErrorSink sink, bool checkAddresses)
    : sink_(std::move(sink)), checkAddresses_(checkAddresses) {}

// The path that starts here, such as "shop.json: Window", is extended at each level down, so a
// report names the whole way to the faulty node.
GObjectPtr UIObjectFactory::Create(const PackageItem& item) {
    std::string where = (item.owner ? item.owner->name() : std::string("?")) + ".json: " + item.name;
    GObjectPtr object = CreateItem(item, where, 0);
    if (object) {
        object->SetName(item.name);
        object->SetResourceURL(item.url());
    }
    return object;
}

// An unknown kind is reported and still built as a plain component, so the result is never null.
// The item must have a description: it is read without a test.
GObjectPtr UIObjectFactory::CreateItem(const PackageItem& item, const std::string& where, int depth) {
    const json& d = *item.description;
    std::string kind = String(d, "kind", "component");
    std::shared_ptr<GComponent> com;
    if (kind == "button")
        com = std::make_shared<GButton>();
    else if (kind == "list")
        com = std::make_shared<GList>();
    else {
        if (kind != "component") sink_(where, "unknown kind '" + kind + "' (component, button or list)");
        com = std::make_shared<GComponent>();
    }
    com->SetResourceURL(item.url());
    BuildComponent(*com, item, where, depth);
    return com;
}

// The order of the parts matters. Controllers come before children, whose gears look them up;
// children come before transitions, which look up their targets by path; the controllers' pages
// are applied last, when every gear exists.
void UIObjectFactory::BuildComponent(GComponent& com, const PackageItem& item, const std::string& where,
                                     int depth) {
    const json& d = *item.description;
    if (auto size = d.find("size"); size != d.end()) {
        if (auto v = ReadVec2(*size))
            com.SetSize(v->x, v->y);
        else
            sink_(where + "/size", "expected [width, height]");
    }
    com.opaque = Bool(d, "opaque", true);
    com.clipChildren = Bool(d, "clip", false);

    if (auto list = d.find("controllers"); list != d.end() && list->is_array()) {
        for (const auto& c : *list) {
            std::vector<std::string> pages;
            if (auto p = c.find("pages"); p != c.end() && p->is_array())
                for (const auto& page : *p)
                    if (page.is_string()) pages.push_back(page.get<std::string>());
            std::string name = String(c, "name");
            // Leaves the controller out, so a gear that names it is reported as well.
            if (name.empty() || pages.empty()) {
                sink_(where + "/controllers", "a controller needs a name and pages");
                continue;
            }
            Controller* controller = com.AddController(name, pages);
            int selected = Integer(c, "selected", 0);
            // Pages count from 0: with two pages, 0 and 1 are accepted and 2 is reported, leaving
            // the controller on the page it started with.
            if (selected >= 0 && selected < controller->pageCount())
                controller->SetSelectedIndex(selected);
            else
                sink_(where + "/controllers/" + name,
                      "selected page " + std::to_string(selected) + " does not exist");
        }
    }

    if (auto children = d.find("children"); children != d.end()) {
        if (!children->is_array())
            sink_(where + "/children", "expected a list");
        else
            for (const auto& child : *children) {
                std::string childWhere = where + "/" + String(child, "name", "?");
                // The depth is the same for all children of this component, so the loop ends after
                // one report instead of repeating it for each.
                if (depth >= kMaxDepth) {
                    sink_(childWhere, "components nest too deep (an item that contains itself?)");
                    break;
                }
                if (GObjectPtr object = CreateChild(child, item, childWhere, depth)) {
                    com.AddChild(object);
                    // CreateChild has given the child its own place, size and looks by now; those
                    // are what a gear uses for pages without a value.
                    ApplyGears(*object, child, com, childWhere);
                }
            }
    }

    // Decided by the object's class and not by the item's kind: a button child may name an item of
    // another kind as its look, and that item's "button" part is then read here.
    if (auto* button = dynamic_cast<GButton*>(&com)) {
        if (auto b = d.find("button"); b != d.end() && b->is_object()) {
            std::string mode = String(*b, "mode", "common");
            button->mode = mode == "check"   ? ButtonMode::Check
                           : mode == "radio" ? ButtonMode::Radio
                                             : ButtonMode::Common;
            if (b->contains("title")) button->SetTitle(Text(*b, "title", where + "/button"));
            // After the title, so that the key's text replaces a literal one when both are given.
            BindKey(*button, *b, "titleKey", TextKeys::Slot::Text, where + "/button");
            if (b->contains("icon")) {
                button->SetIcon(String(*b, "icon"));
                CheckAddress(button->icon(), where + "/button/icon");
            }
        }
        button->ConstructLook();
    }
    if (auto* list = dynamic_cast<GList*>(&com)) {
        list->clipChildren = true;
        if (auto l = d.find("list"); l != d.end() && l->is_object()) {
            list->defaultItem = String(*l, "defaultItem");
            list->layout =
                String(*l, "layout", "column") == "row" ? ListLayout::SingleRow : ListLayout::SingleColumn;
            list->lineGap = Number(*l, "lineGap", 0);
            // Called only for its report; the list keeps the reference as text, even when nothing
            // is found.
            if (!list->defaultItem.empty()) Resolve(list->defaultItem, item, where + "/list/defaultItem");
        }
    }

    if (auto transitions = d.find("transitions"); transitions != d.end())
        ReadTransitions(com, *transitions, where);
    // The pages were selected before the children existed, so each controller is announced again
    // now that the gears are there.
    for (const auto& controller : com.controllers()) com.OnControllerChanged(*controller);
}

// Ends in one of three ways: a missing field does nothing, an empty or non-string key is reported,
// and a good one is either looked up in the tables (content check) or bound to the object.
void UIObjectFactory::BindKey(GObject& object, const json& node, const char* field, TextKeys::Slot slot,
                              const std::string& where) {
    auto it = node.find(field);
    if (it == node.end()) return;
    if (!it->is_string() || it->get<std::string>().empty()) {
        sink_(where + "/" + field, "expected a localisation key");
        return;
    }
    const std::string key = it->get<std::string>();
    // A content check only asks whether the tables have the key; the object it builds is thrown away.
    if (checkAddresses_) {
        if (!TextKeys::Known(key))
            sink_(where + "/" + field, "the key \"" + key + "\" has no text in the language tables");
        return;
    }
    TextKeys::Bind(object, key, slot);
}

// Its 100 by 100 size is only a start: callers pass the box on to ApplyCommon, which puts it at
// the size and place the child asked for.
GObjectPtr UIObjectFactory::Placeholder(const json& child) {
    auto box = std::make_shared<GGraph>();
    box->fillColor = Color::magenta();
    box->SetSize(100, 100);
    return box;
}

// Makes one child and sets all but its gears, which need the parent. Null means the child is left
// out, and happens for a node that is not an object or when the limit is passed; an unknown type
// or a missing item gives a placeholder instead.
GObjectPtr UIObjectFactory::CreateChild(const json& child, const PackageItem& owner, const std::string& where,
                                        int depth) {
    if (!child.is_object()) {
        sink_(where, "expected an object");
        return nullptr;
    }
    // The depth limit alone is not enough: an item that contains itself twice doubles at each
    // level and would reach 65536 components at the sixteenth.
    if (++built_ > objectLimit) {
        // Reports only the first child over the limit: with a limit of 10000 that is number 10001,
        // and later ones are dropped silently.
        if (built_ == objectLimit + 1)
            sink_(where, "the item builds more than " + std::to_string(objectLimit) +
                             " objects (components that contain each other?); the rest is left out");
        return nullptr;
    }
    std::string type = String(child, "type");
    if (!kChildTypes.count(type)) {
        sink_(where, "unknown type '" + type + "'");
        GObjectPtr box = Placeholder(child);
        ApplyCommon(*box, child, where);
        return box;
    }
    GObjectPtr object;
    if (type == "graph") {
        auto g = std::make_shared<GGraph>();
        std::string shape = String(child, "shape", "rect");
        g->shape = shape == "roundrect" ? GraphShape::RoundRect
                   : shape == "ellipse" ? GraphShape::Ellipse
                   : shape == "polygon" ? GraphShape::Polygon
                   : shape == "empty"   ? GraphShape::Empty
                                        : GraphShape::Rect;
        if (shape != "rect" && g->shape == GraphShape::Rect)
            sink_(where + "/shape", "unknown shape '" + shape + "'");
        if (auto c = child.find("fill"); c != child.end())
            g->fillColor = ReadColor(*c).value_or(Color::magenta());
        if (auto c = child.find("line"); c != child.end())
            g->lineColor = ReadColor(*c).value_or(Color::magenta());
        // Read after the line colour, because the default depends on it: a visible colour gives a
        // line of 1, a transparent one none.
        g->lineSize = Number(child, "lineSize", g->lineColor.a > 0 ? 1 : 0);
        g->cornerRadius = Number(child, "radius", 0);
        if (auto p = child.find("points"); p != child.end() && p->is_array())
            for (const auto& point : *p)
                if (auto v = ReadVec2(point)) g->points.push_back(*v);
        object = g;
    } else if (type == "image") {
        auto img = std::make_shared<GImage>();
        img->file = String(child, "file");
        if (auto c = child.find("color"); c != child.end())
            img->tint = ReadColor(*c).value_or(Color::magenta());
        object = img;
    } else if (type == "text" || type == "richtext" || type == "input") {
        std::shared_ptr<GTextField> text;
        if (type == "text")
            text = std::make_shared<GTextField>();
        else if (type == "richtext")
            text = std::make_shared<GRichTextField>();
        else {
            auto input = std::make_shared<GTextInput>();
            input->promptText = Text(child, "prompt", where);
            input->displayAsPassword = Bool(child, "password", false);
            // Must be set before SetText below, which cuts the text to this length.
            input->maxLength = Integer(child, "maxLength", 0);
            input->editable = Bool(child, "editable", true);
            text = input;
        }
        text->textFormat.size = Number(child, "fontSize", text->textFormat.size);
        if (auto c = child.find("color"); c != child.end())
            text->textFormat.color = ReadColor(*c).value_or(Color::magenta());
        if (auto c = child.find("outlineColor"); c != child.end())
            text->textFormat.outlineColor = ReadColor(*c).value_or(Color::black());
        // Naming only a visible outline colour is enough to get an outline of 2.
        text->textFormat.outline = Number(child, "outline", text->textFormat.outlineColor.a > 0 ? 2 : 0);
        text->textFormat.bold = Bool(child, "bold", false);
        std::string align = String(child, "align", "left"), valign = String(child, "valign", "top");
        int column = align == "center" ? 1 : align == "right" ? 2 : 0;
        int row = valign == "middle" ? 1 : valign == "bottom" ? 2 : 0;
        // Relies on TextAlign running row by row with three columns each, from upper left at 0:
        // middle and right give 1 * 3 + 2 = 5. GTextInput takes the value modulo 3 to get the
        // column back.
        text->textFormat.align = static_cast<TextAlign>(row * 3 + column);
        text->wordWrap = Bool(child, "wrap", false);
        text->SetTemplateVarsEnabled(Bool(child, "templateVars", false));
        if (auto vars = child.find("vars"); vars != child.end() && vars->is_object()) {
            std::map<std::string, std::string> values;
            for (auto& [k, v] : vars->items()) values[k] = Text(v, where + "/vars/" + k);
            text->SetTemplateVars(std::move(values));
        }
        text->SetText(Text(child, "text", where));
        // Bound after the literal text, which it replaces, and after maxLength, so that the
        // binding remembers the text as cut.
        BindKey(*text, child, "textKey", TextKeys::Slot::Text, where);
        if (type == "input") BindKey(*text, child, "promptKey", TextKeys::Slot::Prompt, where);
        text->autoSize = Bool(child, "autoSize", false);
        object = text;
    } else if (type == "loader") {
        auto loader = std::make_shared<GLoader>();
        std::string fill = String(child, "fill", "scale");
        loader->fill = fill == "none"        ? LoaderFill::None
                       : fill == "scaleFree" ? LoaderFill::ScaleFree
                                             : LoaderFill::Scale;
        if (auto c = child.find("color"); c != child.end())
            loader->tint = ReadColor(*c).value_or(Color::white());
        object = loader;
    } else if (type == "button") {
        // Stays null until a look has been built, so an empty src, an unknown item and too deep a
        // nesting all end in the default button below.
        std::shared_ptr<GButton> button;
        std::string src = String(child, "src");
        if (!src.empty()) {
            if (const PackageItem* look = Resolve(src, owner, where + "/src")) {
                if (depth + 1 >= kMaxDepth) {
                    sink_(where, "components nest too deep (an item that contains itself?)");
                } else {
                    button = std::make_shared<GButton>();
                    button->SetResourceURL(look->url());
                    // Applies the look's own title, icon and mode and calls ConstructLook; what
                    // the child itself states is set afterwards and wins.
                    BuildComponent(*button, *look, where, depth + 1);
                }
            }
        }
        if (!button) {
            button = std::make_shared<GButton>();
            button->SetSize(200, 70);
            button->ConstructLook();
        }
        std::string mode = String(child, "mode", "");
        // There is no last else: a missing or unknown mode keeps the one from the look.
        if (mode == "check")
            button->mode = ButtonMode::Check;
        else if (mode == "radio")
            button->mode = ButtonMode::Radio;
        else if (mode == "common")
            button->mode = ButtonMode::Common;
        if (child.contains("title")) button->SetTitle(Text(child, "title", where));
        // A key the look bound to the title is replaced, as Bind keeps one key per object and
        // slot.
        BindKey(*button, child, "titleKey", TextKeys::Slot::Text, where);
        if (child.contains("icon")) button->SetIcon(String(child, "icon"));
        if (auto c = child.find("fill"); c != child.end())
            button->fillColor = ReadColor(*c).value_or(Color::magenta());
        if (auto c = child.find("titleColor"); c != child.end())
            button->titleColor = ReadColor(*c).value_or(Color::white());
        button->titleSize = Number(child, "fontSize", button->titleSize);
        button->SetSelected(Bool(child, "selected", false));
        object = button;
    } else if (type == "list") {
        auto list = std::make_shared<GList>();
        list->clipChildren = true;
        list->opaque = true;
        list->defaultItem = String(child, "defaultItem");
        list->layout =
            String(child, "layout", "column") == "row" ? ListLayout::SingleRow : ListLayout::SingleColumn;
        list->lineGap = Number(child, "lineGap", 0);
        if (!list->defaultItem.empty()) Resolve(list->defaultItem, owner, where + "/defaultItem");
        object = list;
    } else {  // component
        std::string src = String(child, "src");
        // An unknown reference is reported by Resolve, so only a missing one is reported here;
        // both get the placeholder.
        const PackageItem* item = src.empty() ? nullptr : Resolve(src, owner, where + "/src");
        if (src.empty()) sink_(where, "a component child needs \"src\"");
        if (!item) {
            GObjectPtr box = Placeholder(child);
            ApplyCommon(*box, child, where);
            return box;
        }
        // Passes the child's path, so faults inside the item are reported under the child that
        // uses it.
        object = CreateItem(*item, where, depth + 1);
    }
    // Runs after the item has been built, so the child's size, "opaque" and "clip" replace the
    // item's own.
    ApplyCommon(*object, child, where);
    // Content that depends on the final size and name.
    if (auto* loader = object->asLoader()) {
        std::string url = String(child, "url");
        // While checking content a broken address is reported here, not again by the loader.
        if (!checkAddresses_ || CheckAddress(url, where + "/url")) loader->SetURL(url);
    }
    if (auto* list = object->asList()) {
        // A list of titles wins over a plain count: "items" is looked at only when "itemTitles" is
        // not a list.
        if (auto titles = child.find("itemTitles"); titles != child.end() && titles->is_array()) {
            for (size_t i = 0; i < titles->size(); ++i)
                if (GObject* item = list->AddItemFromPool())
                    item->SetText(Text(*titles, i, where + "/itemTitles"));
        } else if (float count = Number(child, "items", 0); count > 0) {
            if (count > kMaxListItems)
                sink_(where + "/items",
                      "at most " + std::to_string(kMaxListItems) + " items; the rest is left out");
            // Limited before the cast, because converting a float too large for an int is
            // undefined. 2.7 gives 2 items and 5000 gives 1000.
            list->SetNumItems(static_cast<int>(std::min<float>(count, kMaxListItems)));
        }
    }
    if (auto* button = object->asButton(); button && checkAddresses_ && !button->icon().empty())
        CheckAddress(button->icon(), where + "/icon");
    return object;
}

// Sets what all types of child share. A pair that cannot be read is reported and leaves the object
// as it was; a flag such as "visible" of the wrong type leaves it so without a report.
void UIObjectFactory::ApplyCommon(GObject& object, const json& child, const std::string& where) {
    object.SetName(String(child, "name"));
    if (auto v = child.find("size"); v != child.end()) {
        if (auto s = ReadVec2(*v))
            object.SetSize(s->x, s->y);
        else
            sink_(where + "/size", "expected [width, height]");
    }
    if (auto v = child.find("pivot"); v != child.end()) {
        if (auto p = ReadVec2(*v))
            object.SetPivot(p->x, p->y, Bool(child, "anchor", false));
        else
            sink_(where + "/pivot", "expected [x, y]");
    }
    if (auto v = child.find("xy"); v != child.end()) {
        if (auto p = ReadVec2(*v))
            object.SetXY(p->x, p->y);
        else
            sink_(where + "/xy", "expected [x, y]");
    }
    if (auto v = child.find("scale"); v != child.end()) {
        if (auto s = ReadVec2(*v))
            object.SetScale(s->x, s->y);
        else
            sink_(where + "/scale", "expected [x, y]");
    }
    // The fallback is the current value, so a child need state only what differs from its item.
    object.SetRotation(Number(child, "rotation", object.rotation()));
    object.SetAlpha(Number(child, "alpha", object.alpha()));
    object.SetVisible(Bool(child, "visible", object.visible()));
    object.SetTouchable(Bool(child, "touchable", object.touchable()));
    // Unlike the values above, a missing order is set to 0 and not left as it was.
    object.SetSortingOrder(Integer(child, "sortingOrder", 0));
    if (auto* com = object.asCom()) {
        com->opaque = Bool(child, "opaque", com->opaque);
        com->clipChildren = Bool(child, "clip", com->clipChildren);
    }
    if (auto rel = child.find("relations"); rel != child.end() && rel->is_array()) {
        static const std::map<std::string, RelationType> kRelations = {
            {"left", RelationType::Left_Left},       {"right", RelationType::Right_Right},
            {"top", RelationType::Top_Top},          {"bottom", RelationType::Bottom_Bottom},
            {"width", RelationType::Width},          {"height", RelationType::Height},
            {"center", RelationType::Center_Center}, {"middle", RelationType::Middle_Middle}};
        for (const auto& r : *rel) {
            auto it = r.is_string() ? kRelations.find(r.get<std::string>()) : kRelations.end();
            if (it == kRelations.end())
                sink_(where + "/relations", "unknown relation " + r.dump());
            else
                object.AddRelation(it->second);
        }
    }
}

// Each entry names one controller of the parent and may bind several properties to it; every
// property becomes a gear of its own. An entry with an unknown controller is skipped as a whole.
void UIObjectFactory::ApplyGears(GObject& object, const json& child, const GComponent& parent,
                                 const std::string& where) {
    auto gears = child.find("gears");
    if (gears == child.end()) return;
    if (!gears->is_array()) {
        sink_(where + "/gears", "expected a list");
        return;
    }
    for (const auto& g : *gears) {
        std::string controllerName = String(g, "controller");
        const Controller* controller = parent.GetController(controllerName);
        if (!controller) {
            sink_(where + "/gears", "no controller '" + controllerName + "' on the parent");
            continue;
        }
        // Only reports: the value is still stored under the unknown page name.
        auto checkPage = [&](const std::string& page) {
            if (!controller->HasPage(page))
                sink_(where + "/gears", "controller '" + controllerName + "' has no page '" + page + "'");
        };
        // Builds one gear from an object of page and value pairs. The read function stores one
        // value and answers false for a bad one; that page is then reported and falls back to the
        // default, while the other pages still work. With "xy": {"up": [0, 5], "down": "x"}, only
        // "down" is lost.
        auto perPage = [&](const char* key, GearKind kind, auto read) {
            auto values = g.find(key);
            if (values == g.end()) return;
            auto gear = std::make_unique<Gear>(controllerName, kind);
            if (!values->is_object()) {
                sink_(where + "/gears/" + key, "expected values by page");
                return;
            }
            for (auto& [page, value] : values->items()) {
                checkPage(page);
                if (!read(*gear, page, value))
                    sink_(where + "/gears/" + key + "/" + page, "bad value " + value.dump());
            }
            object.AddGear(std::move(gear));
        };
        // Visibility has a list of page names and no values, so it cannot go through perPage.
        if (auto visible = g.find("visible"); visible != g.end()) {
            std::set<std::string> pages;
            if (visible->is_array())
                for (const auto& p : *visible)
                    if (p.is_string()) {
                        checkPage(p.get<std::string>());
                        pages.insert(p.get<std::string>());
                    }
            auto gear = std::make_unique<Gear>(controllerName, GearKind::Visible);
            gear->SetVisiblePages(std::move(pages));
            object.AddGear(std::move(gear));
        }
        perPage("xy", GearKind::XY, [](Gear& gear, const std::string& page, const json& v) {
            auto p = ReadVec2(v);
            if (p) gear.SetVectorValue(page, *p);
            return p.has_value();
        });
        perPage("size", GearKind::Size, [](Gear& gear, const std::string& page, const json& v) {
            auto p = ReadVec2(v);
            if (p) gear.SetVectorValue(page, *p);
            return p.has_value();
        });
        perPage("text", GearKind::Text, [&](Gear& gear, const std::string& page, const json& v) {
            if (v.is_string()) gear.SetTextValue(page, Text(v, where + "/gears/text/" + page));
            return v.is_string();
        });
        perPage("color", GearKind::Color, [](Gear& gear, const std::string& page, const json& v) {
            auto c = ReadColor(v);
            if (c) gear.SetColorValue(page, *c);
            return c.has_value();
        });
        perPage("alpha", GearKind::Alpha, [](Gear& gear, const std::string& page, const json& v) {
            const std::optional<float> alpha = JsonNumber::Read<float>(v);
            if (alpha) gear.SetFloatValue(page, *alpha);
            return alpha.has_value();
        });
    }
}

void UIObjectFactory::ReadTransitions(GComponent& com, const json& list, const std::string& where) {
    if (!list.is_array()) {
        sink_(where + "/transitions", "expected a list");
        return;
    }
    static const std::map<std::string, TransitionAction> kActions = {
        {"xy", TransitionAction::XY},       {"scale", TransitionAction::Scale},
        {"alpha", TransitionAction::Alpha}, {"rotation", TransitionAction::Rotation},
        {"shake", TransitionAction::Shake}, {"visible", TransitionAction::Visible}};
    static const std::map<std::string, TransitionEase> kEases = {
        {"linear", TransitionEase::Linear},   {"quadIn", TransitionEase::QuadIn},
        {"quadOut", TransitionEase::QuadOut}, {"quadInOut", TransitionEase::QuadInOut},
        {"sineOut", TransitionEase::SineOut}, {"backOut", TransitionEase::BackOut}};
    for (const auto& t : list) {
        std::string name = String(t, "name");
        std::string tWhere = where + "/transitions/" + name;
        if (name.empty()) {
            sink_(where + "/transitions", "a transition needs a name");
            continue;
        }
        std::vector<TransitionItem> items;
        if (auto arr = t.find("items"); arr != t.end() && arr->is_array()) {
            for (const auto& i : *arr) {
                TransitionItem item;
                item.target = String(i, "target");
                // The item is kept after this report, unlike one with an unknown action.
                if (!item.target.empty() && !com.GetChildByPath(item.target))
                    sink_(tWhere, "no child '" + item.target + "' to animate");
                std::string action = String(i, "action", "xy");
                auto a = kActions.find(action);
                if (a == kActions.end()) {
                    sink_(tWhere, "unknown action '" + action + "'");
                    continue;
                }
                item.action = a->second;
                item.time = Number(i, "time", 0);
                item.duration = Number(i, "duration", 0);
                item.amplitude = Number(i, "amplitude", item.amplitude);
                std::string ease = String(i, "ease", "quadOut");
                auto e = kEases.find(ease);
                if (e == kEases.end())
                    sink_(tWhere, "unknown ease '" + ease + "'");
                else
                    item.ease = e->second;
                // Takes a number, a boolean or a pair. The first two go into x, where Alpha,
                // Rotation and Visible look: true gives (1, 0) and 0.5 gives (0.5, 0). Answers
                // whether the key is there.
                auto readValue = [&](const char* key, Vector2& out) {
                    auto v = i.find(key);
                    if (v == i.end()) return false;
                    if (const std::optional<float> number = JsonNumber::Read<float>(*v))
                        out = {*number, 0};
                    else if (v->is_boolean())
                        out = {v->get<bool>() ? 1.0f : 0.0f, 0};
                    else if (auto p = ReadVec2(*v))
                        out = *p;
                    else
                        sink_(tWhere + "/" + key, "bad value " + v->dump());
                    return true;
                };
                item.hasFrom = readValue("from", item.from);
                readValue("to", item.to);
                items.push_back(item);
            }
        }
        com.AddTransition(std::make_unique<Transition>(name, std::move(items)));
    }
}

// A reference with the package URL prefix may point into any package; a plain name is looked up in
// the package of the item that contains it. A failure is reported here, so callers only test for
// null.
const PackageItem* UIObjectFactory::Resolve(const std::string& ref, const PackageItem& owner,
                                            const std::string& where) {
    const PackageItem* item = nullptr;
    if (ref.rfind(UIPackage::kURLPrefix, 0) == 0)
        item = UIPackage::GetItemByURL(ref);
    else if (owner.owner)
        item = owner.owner->GetItem(ref);
    if (!item) sink_(where, "no item '" + ref + "'");
    return item;
}

// Answers true for an empty address, which means none is given. Others are either package items or
// paths under the resources root.
bool UIObjectFactory::CheckAddress(const std::string& url, const std::string& where) {
    if (url.empty()) return true;
    if (url.rfind(UIPackage::kURLPrefix, 0) == 0) {
        if (UIPackage::GetItemByURL(url)) return true;
        sink_(where, "no item '" + url + "'");
        return false;
    }
    // With an error code, exists answers false on a file system error instead of throwing, so that
    // too is reported as a missing file.
    std::error_code ec;
    if (std::filesystem::exists(Content::ResourcesRoot() + "/" + url, ec)) return true;
    sink_(where, "no file '" + url + "'");
    return false;
}

}  // namespace engine::fui
