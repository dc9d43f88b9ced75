#include "engine/fui/UIPackage.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/fui/UIObjectFactory.h"

namespace engine::fui {

namespace {
// Owned through unique_ptr so that a package keeps its address when the vector grows; items and
// callers hold raw pointers to it.
std::vector<std::unique_ptr<UIPackage>>& Packages() {
    static std::vector<std::unique_ptr<UIPackage>> packages;
    return packages;
}

std::string PackageFile(const std::string& name) {
    return "fairygui/" + name + ".json";
}

std::optional<std::string> ReadFromResources(const std::string& name, const std::string& extension) {
    return Content::ReadFile(Content::ResourcesRoot() + "/fairygui/" + name + extension);
}

// Shared by AddPackage and Validate, so the log and the content check word the same limit alike.
std::string FileSizeProblem(size_t bytes) {
    return std::to_string(bytes) + " bytes, more than the " + std::to_string(UIPackage::kMaxFileBytes) +
           " a UI package may hold";
}

std::string ItemCountProblem(size_t items) {
    return std::to_string(items) + " items, more than the " + std::to_string(UIPackage::kMaxItems) +
           " a UI package may hold";
}

// The sink for objects built at run time. It goes through ReportOnce because a broken item may be
// created again and again.
void RuntimeSink(const std::string& where, const std::string& message) {
    UIPackage::ReportOnce("fui: " + where + ": " + message);
}
}  // namespace

// An item without an owner gives an address with an empty package part, which ParseURL rejects.
std::string PackageItem::url() const {
    return std::string(UIPackage::kURLPrefix) + (owner ? owner->name() : std::string()) + "/" + name;
}

// insert().second is true only for a line not seen before. The set lasts as long as the program
// and is not emptied when packages are removed, so a repeated problem stays silent even after a
// reload.
void UIPackage::ReportOnce(const std::string& line) {
    static std::set<std::string> reported;
    if (reported.insert(line).second) Log::Error(line);
}

UIPackage* UIPackage::AddPackage(const std::string& name) {
    return AddPackage(name, ReadFromResources);
}

// A name already registered returns the existing package without calling `load`. An empty `load`
// counts as a file that was not found.
UIPackage* UIPackage::AddPackage(const std::string& name, LoadFunc load) {
    if (UIPackage* existing = GetByName(name)) return existing;
    std::optional<std::string> text = load ? load(name, ".json") : std::nullopt;
    if (!text) {
        Log::Error("fui: no UI package '" + name + "' (" + PackageFile(name) + ")");
        return nullptr;
    }
    // Checked before parsing, so an oversized text costs no parse. A text of exactly kMaxFileBytes
    // still loads.
    if (text->size() > kMaxFileBytes) {
        Log::Error("fui: " + PackageFile(name) + ": " + FileSizeProblem(text->size()) + "; package '" + name +
                   "' not loaded");
        return nullptr;
    }
    // The last argument turns exceptions off: malformed text yields a discarded value, tested
    // next, instead of a throw.
    nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Log::Error("fui: " + PackageFile(name) + ": not a JSON object, package '" + name + "' not loaded");
        return nullptr;
    }
    return Register(name, std::move(document), PackageFile(name));
}

UIPackage* UIPackage::AddPackageFromJson(const std::string& name, const nlohmann::json& document,
                                         const std::string& file) {
    if (UIPackage* existing = GetByName(name)) return existing;
    if (!document.is_object()) {
        Log::Error("fui: package '" + name + "' is not a JSON object");
        return nullptr;
    }
    return Register(name, document, file.empty() ? PackageFile(name) : file);
}

// Does not look for duplicates; callers check GetByName first. `checking` only silences the item
// count error, which Validate reports itself.
UIPackage* UIPackage::Register(const std::string& name, nlohmann::json document, const std::string& file,
                               bool checking) {
    auto package = std::unique_ptr<UIPackage>(new UIPackage());
    package->name_ = name;
    package->file_ = file;
    package->document_ = std::move(document);
    // A differing name is only a warning: the package is found under the name it was loaded by,
    // not the declared one.
    if (auto declared = package->document_.find("name");
        declared != package->document_.end() && declared->is_string() && declared->get<std::string>() != name)
        Log::Warning("fui: " + file + ": declares the name '" + declared->get<std::string>() +
                     "', loaded as '" + name + "'");
    // Searched in the package's own document, after the move, because the items keep pointers to
    // its nodes. Searching the parameter or changing document_ later would leave them dangling.
    auto components = package->document_.find("components");
    if (components != package->document_.end() && components->is_object()) {
        if (components->size() > kMaxItems && !checking)
            Log::Error("fui: " + file + ": " + ItemCountProblem(components->size()) +
                       "; the items after the first " + std::to_string(kMaxItems) + " are left out");
        // The limit counts accepted items, so entries skipped as non-objects use up no place.
        // nlohmann::json iterates objects in key order, so the items kept are the first by name,
        // not by position in the file.
        for (auto it = components->begin(); it != components->end() && package->items_.size() < kMaxItems;
             ++it) {
            if (!it.value().is_object()) {
                Log::Error("fui: " + file + ": item '" + it.key() + "' is not an object");
                continue;
            }
            package->items_.push_back({package.get(), it.key(), &it.value()});
        }
    } else {
        // The package is still registered, with no items, so later lookups find it and report the
        // missing item instead.
        Log::Error("fui: " + file + ": no \"components\"");
    }
    Packages().push_back(std::move(package));
    return Packages().back().get();
}

UIPackage* UIPackage::GetById(std::string_view id) {
    return GetByName(id);
}

UIPackage* UIPackage::GetByName(std::string_view name) {
    for (auto& p : Packages())
        if (p->name_ == name) return p.get();
    return nullptr;
}

// Destroys the package with its document and items, so UIPackage and PackageItem pointers obtained
// earlier become invalid. An unknown name does nothing.
void UIPackage::RemovePackage(std::string_view name) {
    std::erase_if(Packages(), [name](const auto& p) { return p->name_ == name; });
}

void UIPackage::RemoveAllPackages() {
    Packages().clear();
}

std::vector<UIPackage*> UIPackage::GetPackages() {
    std::vector<UIPackage*> out;
    for (auto& p : Packages()) out.push_back(p.get());
    return out;
}

const PackageItem* UIPackage::GetItem(std::string_view itemName) const {
    for (const auto& item : items_)
        if (item.name == itemName) return &item;
    return nullptr;
}

std::vector<std::string> UIPackage::itemNames() const {
    std::vector<std::string> names;
    for (const auto& item : items_) names.push_back(item.name);
    return names;
}

GObjectPtr UIPackage::CreateObject(const std::string& itemName) const {
    const PackageItem* item = GetItem(itemName);
    if (!item) {
        ReportOnce("fui: " + file_ + ": no item '" + itemName + "' in package '" + name_ + "'");
        return nullptr;
    }
    // A new factory for each call, so its count of built objects starts at zero. Address checks
    // are off here.
    return UIObjectFactory(RuntimeSink, false).Create(*item);
}

GObjectPtr UIPackage::CreateObject(const std::string& packageName, const std::string& itemName) {
    UIPackage* package = GetByName(packageName);
    if (!package) {
        ReportOnce("fui: package '" + packageName + "' is not loaded (creating '" + itemName + "')");
        return nullptr;
    }
    return package->CreateObject(itemName);
}

GObjectPtr UIPackage::CreateObjectFromURL(const std::string& url) {
    std::string package, item;
    if (!ParseURL(url, package, item)) {
        ReportOnce("fui: '" + url + "' is not a ui://Package/Item address");
        return nullptr;
    }
    // More than a check: GetItemByURL loads the package if needed, and CreateObject below only
    // finds packages already registered.
    if (!GetItemByURL(url)) {
        ReportOnce("fui: no item '" + url + "'");
        return nullptr;
    }
    return CreateObject(package, item);
}

// Gives an empty string unless the package is loaded and has the item; unlike GetItemByURL, it
// loads nothing.
std::string UIPackage::GetItemURL(const std::string& packageName, const std::string& itemName) {
    UIPackage* package = GetByName(packageName);
    if (!package || !package->GetItem(itemName)) return {};
    return std::string(kURLPrefix) + packageName + "/" + itemName;
}

const PackageItem* UIPackage::GetItemByURL(const std::string& url) {
    std::string packageName, itemName;
    if (!ParseURL(url, packageName, itemName)) return nullptr;
    UIPackage* package = GetByName(packageName);
    if (!package) {
        // Addresses of packages not yet loaded load them from the resource root, when the file is there.
        std::error_code ec;
        // Tested first because AddPackage logs an error on every failed load, while a lookup of an
        // unknown package should just return null. With `ec`, a file system error reads as "not
        // there" instead of throwing.
        if (!std::filesystem::exists(Content::ResourcesRoot() + "/" + PackageFile(packageName), ec))
            return nullptr;
        package = AddPackage(packageName);
        if (!package) return nullptr;
    }
    return package->GetItem(itemName);
}

bool UIPackage::ParseURL(std::string_view url, std::string& package, std::string& item) {
    if (url.rfind(kURLPrefix, 0) != 0) return false;
    url.remove_prefix(kURLPrefix.size());
    size_t slash = url.find('/');
    if (slash == std::string_view::npos || slash == 0 || slash + 1 >= url.size()) return false;
    package = std::string(url.substr(0, slash));
    item = std::string(url.substr(slash + 1));
    return true;
}

void UIPackage::Validate(const std::string& file, const nlohmann::json& document, ContentErrors& errors) {
    std::string name = std::filesystem::path(file).stem().string();
    std::string shown = PackageFile(name);
    std::error_code noSize;
    // If the size cannot be read, this check is skipped and the document is still examined.
    if (const auto bytes = std::filesystem::file_size(file, noSize); !noSize && bytes > kMaxFileBytes) {
        errors.Add(shown, FileSizeProblem(bytes));
        return;  // the game does not load it, so its items are never built
    }
    if (!document.is_object()) {
        errors.Add(shown, "a UI package must be a JSON object");
        return;
    }
    // Stricter than loading: a name that is not a string is an error too. Leaving the name out is
    // allowed.
    if (auto declared = document.find("name");
        declared != document.end() && (!declared->is_string() || declared->get<std::string>() != name))
        errors.Add(shown + ": name", "must be \"" + name + "\", the file's name");
    auto components = document.find("components");
    if (components == document.end() || !components->is_object()) {
        errors.Add(shown, "no \"components\" object");
        return;
    }
    // No return here: the items that Register keeps are still built and checked.
    if (components->size() > kMaxItems) errors.Add(shown, ItemCountProblem(components->size()));
    // Build every item once, collecting what breaks; the package is registered for the check when it
    // was not loaded yet, so its own addresses resolve.
    bool registeredHere = GetByName(name) == nullptr;
    UIPackage* package = registeredHere ? Register(name, document, shown, true) : GetByName(name);
    UIObjectFactory factory(
        [&](const std::string& where, const std::string& message) { errors.Add(where, message); }, true);
    // Walks a copy of the names and looks each item up again. Objects are built only for the
    // errors they raise, then disposed of at once.
    for (const auto& itemName : package->itemNames())
        if (const PackageItem* item = package->GetItem(itemName))
            if (GObjectPtr object = factory.Create(*item)) object->Dispose();
    // Only a package registered for this check is removed; one that was loaded before stays, since
    // others may hold pointers to it.
    if (registeredHere) RemovePackage(name);
}

}  // namespace engine::fui
