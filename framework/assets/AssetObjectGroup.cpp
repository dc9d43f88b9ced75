/*
 * Finds loaded assets in two steps. Indexing a bundle maps every alias of a file to the list of
 * full names it may mean, and adding the loaded objects maps each full name to its objects. A
 * lookup by alias joins the two: alias to full names, in the order they were indexed, then to the
 * first object of the wanted type. A group's item has to exist before names or objects are added,
 * because both calls silently do nothing for an unknown group.
 */
#include "framework/assets/AssetObjectGroup.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace {
std::string Lower(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for UTF-8 bytes.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}
}  // namespace

void AssetObjectGroup::AssetNameLink::Append(std::string fullName) {
    auto node = std::make_shared<AssetNameNode>();
    node->fullName = std::move(fullName);
    // Taken before the move empties node. The tail pointer owns nothing; the nodes are kept alive
    // from head through each next.
    AssetNameNode* raw = node.get();
    if (tail)
        tail->next = std::move(node);
    else
        head = std::move(node);
    tail = raw;
    ++count;
}

std::vector<std::string> AssetObjectGroup::AssetNameLink::Names() const {
    std::vector<std::string> names;
    for (AssetNameNode* n = head.get(); n; n = n->next.get()) names.push_back(n->fullName);
    return names;
}

void AssetObjectGroup::AssetObjectLink::Append(SAssetObjectPtr obj) {
    auto node = std::make_shared<AssetObjectNode>();
    node->obj = std::move(obj);
    AssetObjectNode* raw = node.get();
    if (tail)
        tail->next = std::move(node);
    else
        head = std::move(node);
    tail = raw;
    ++count;
}

AssetObjectGroup& AssetObjectGroup::Shared() {
    static AssetObjectGroup group;
    return group;
}

// Case-sensitive and in this order only: "assets/assetsmaster/ui/a.png" becomes "ui/a.png", while
// "assetsmaster/assets/a.png" keeps its "assets/".
std::string AssetObjectGroup::RemoveTopAssetsDirName(std::string_view fullName) {
    std::string name(fullName);
    if (StartsWith(name, "assets/")) name.erase(0, 7);
    if (StartsWith(name, "assetsmaster/")) name.erase(0, 13);
    return name;
}

std::vector<std::string> AssetObjectGroup::GetAllFileNamePath(std::string_view fullName,
                                                              bool needRemoveTopAssetDir) {
    const std::string path = needRemoveTopAssetDir ? RemoveTopAssetsDirName(fullName) : std::string(fullName);
    std::vector<std::string> aliases;
    const size_t slash = path.rfind('/');
    const std::string fileName = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = fileName.rfind('.');
    // Only the last extension is cut, so "a.tar.gz" gives "a.tar". A leading dot starts a name,
    // not an extension: ".cfg" stays whole and gets no second alias.
    const std::string stem = dot == std::string::npos || dot == 0 ? fileName : fileName.substr(0, dot);
    auto add = [&aliases](const std::string& prefix, const std::string& name) {
        aliases.push_back(prefix + name);
    };
    add("", fileName);
    if (stem != fileName) add("", stem);
    // Walk up the folders, nearest first, accumulating the path.
    std::string folders = slash == std::string::npos ? std::string() : path.substr(0, slash);
    std::string accumulated;
    // For "a/b/c.png" folders starts as "a/b": the first pass adds "b/c.png" and "b/c", the second
    // "a/b/c.png" and "a/b/c", then folders is empty.
    while (!folders.empty()) {
        const size_t up = folders.rfind('/');
        const std::string folder = up == std::string::npos ? folders : folders.substr(up + 1);
        accumulated = accumulated.empty() ? folder : folder + "/" + accumulated;
        add(accumulated + "/", fileName);
        if (stem != fileName) add(accumulated + "/", stem);
        folders = up == std::string::npos ? std::string() : folders.substr(0, up);
    }
    return aliases;
}

AssetObjectGroup::AssetBundleItem& AssetObjectGroup::AddAssetBundleItem(
    const std::string& abName, std::shared_ptr<SAssetBundle> assetBundle) {
    auto item = std::make_unique<AssetBundleItem>();
    item->name = abName;
    item->assetBundle = assetBundle;
    AssetBundleItem& ref = *item;
    // Stored before the names are indexed, since AppendAllValidPath looks the item up by group
    // name. The item lives on the heap, so the returned reference survives growth of the map,
    // until the group is unloaded, disposed or replaced under the same name.
    _items[abName] = std::move(item);
    if (assetBundle) {
        // Room for ten aliases a file, which is what a file with an extension has four folders
        // deep: 2 for the bare name and 2 for each folder.
        ref.assetNames.reserve(10 * assetBundle->GetAllAssetNames().size());
        for (const std::string& name : assetBundle->GetAllAssetNames()) AppendAllValidPath(abName, name);
    }
    return ref;
}

void AssetObjectGroup::AppendAllValidPath(const std::string& abName, const std::string& fullName) {
    AssetBundleItem* item = GetItem(abName);
    if (!item) return;
    item->AddFullName(fullName);
    // Files that share an alias share its list: "assets/ui/star.png" and "assets/fx/star.png" both
    // land under "star". The list holds the full name unstripped, as AddLoadedObject must spell it
    // too for Find to match.
    for (const std::string& alias : GetAllFileNamePath(fullName, true)) {
        auto& link = item->assetNames[alias];
        if (!link) link = std::make_shared<AssetNameLink>();
        link->Append(fullName);
    }
}

void AssetObjectGroup::AddLoadedObject(const std::string& abName,
                                       const std::vector<SAssetObjectPtr>& objects) {
    AssetBundleItem* item = GetItem(abName);
    if (!item) return;
    auto add = [item](const std::string& key, const SAssetObjectPtr& obj) {
        auto& link = item->assetObjs[key];
        if (!link) link = std::make_shared<AssetObjectLink>();
        link->Append(obj);
    };
    for (const SAssetObjectPtr& obj : objects) {
        if (!obj) continue;
        // The checks keep an object from being listed twice under one key. An object "Star" from
        // "assets/ui/Star.png" is filed under "star", "Star" and the full name.
        const std::string lower = Lower(obj->name);
        if (lower != obj->name) add(lower, obj);
        add(obj->name, obj);
        // Also under its full name, the key the alias lookup (Find) walks to.
        if (!obj->fullName.empty() && obj->fullName != obj->name && obj->fullName != lower)
            add(obj->fullName, obj);
    }
}

AssetObjectGroup::AssetBundleItem* AssetObjectGroup::GetItem(const std::string& key) {
    auto found = _items.find(key);
    return found == _items.end() ? nullptr : found->second.get();
}

std::shared_ptr<SAssetBundle> AssetObjectGroup::GetAssetBundle(const std::string& key) {
    AssetBundleItem* item = GetItem(key);
    return item ? item->assetBundle : nullptr;
}

bool AssetObjectGroup::HasAsset(const std::string& abName, std::string_view fileName) {
    AssetBundleItem* item = GetItem(abName);
    return item && item->HasAsset(fileName);
}

void AssetObjectGroup::Unload(const std::string& abName) {
    auto found = _items.find(abName);
    if (found == _items.end()) return;
    // Unloaded explicitly because others may hold the shared bundle, so erasing the item need not
    // destroy it.
    if (found->second->assetBundle) found->second->assetBundle->Unload();
    _items.erase(found);
}

void AssetObjectGroup::Dispose() {
    for (auto& [name, item] : _items)
        if (item->assetBundle) item->assetBundle->Unload();
    _items.clear();
}

std::string AssetObjectGroup::LoadFolder(const std::string& folder) {
    std::shared_ptr<SAssetBundle> bundle = SAssetBundle::LoadFromFolder(folder);
    if (!bundle) return "";
    const std::string name = bundle->name();
    AddAssetBundleItem(name, bundle);
    AddLoadedObject(name, bundle->LoadAllAssets());
    engine::Log::Info("asset group '" + name + "': " + std::to_string(bundle->GetAllAssetNames().size()) +
                      " files indexed from " + folder);
    return name;
}

// --- AssetBundleItem ---

void AssetObjectGroup::AssetBundleItem::AddFullName(const std::string& fullName) {
    // Lower-cased first, so "Assets/" is stripped as well. In group "icons",
    // "Assets/Icons/Star.png" becomes "icons/star.png", with short name "star.png".
    const std::string stripped = RemoveTopAssetsDirName(Lower(fullName));
    // try_emplace keeps the first spelling, so later ones are compared with that; indexing the
    // same name again reports nothing.
    auto [seen, first] = indexedCase.try_emplace(stripped, fullName);
    if (!first && seen->second != fullName) {
        engine::Log::Error("asset group '" + name + "': '" + seen->second + "' and '" + fullName +
                           "' differ only in case; a lower-case lookup finds only '" + fullName + "'");
    }
    std::string shortName = stripped;
    if (!name.empty() && StartsWith(shortName, name + "/")) shortName.erase(0, name.size() + 1);
    assetFullNameList[shortName] = stripped;
}

std::shared_ptr<AssetObjectGroup::AssetNameLink> AssetObjectGroup::AssetBundleItem::GetNameLink(
    std::string_view fileName) {
    const std::string given(fileName);
    if (auto found = assetNames.find(given); found != assetNames.end()) return found->second;
    const std::string lower = Lower(fileName);
    auto found = assetNames.find(lower);
    if (found == assetNames.end()) return nullptr;
    std::shared_ptr<AssetNameLink> link = found->second;
    // Both spellings now point at one list, so names appended later show under either. The
    // fallback goes only towards lower case: "STAR" finds "star", but "star" does not find "Star".
    assetNames[given] = link;
    return link;
}

// Answers from the indexed names alone; it does not tell whether an object was loaded for them.
bool AssetObjectGroup::AssetBundleItem::HasAsset(std::string_view fileName) {
    const std::string given(fileName);
    if (assetNames.count(given)) return true;
    auto found = assetNames.find(Lower(fileName));
    if (found == assetNames.end()) return false;
    // A copy under the name as given, so the next lookup hits at once.
    assetNames[given] = std::make_shared<AssetNameLink>(*found->second);
    return true;
}

SAssetObjectPtr AssetObjectGroup::AssetBundleItem::Find(std::string_view fileName, std::string_view type) {
    std::shared_ptr<AssetNameLink> names = GetNameLink(fileName);
    if (!names) return nullptr;
    // Full names without objects, or with none of the wanted type, are passed over, so a file
    // indexed later under the same alias can still answer.
    for (AssetNameNode* n = names->head.get(); n; n = n->next.get()) {
        auto objects = assetObjs.find(n->fullName);
        if (objects == assetObjs.end()) continue;
        for (AssetObjectNode* o = objects->second->head.get(); o; o = o->next.get())
            if (type.empty() || o->obj->type == type) return o->obj;
    }
    return nullptr;
}

// Uses neither aliases nor the lower-case fallback: the key must be an object's name, its
// lower-case form or its full name.
SAssetObjectPtr AssetObjectGroup::AssetBundleItem::GetObject(std::string_view fileName,
                                                             std::string_view type) const {
    auto objects = assetObjs.find(std::string(fileName));
    if (objects == assetObjs.end()) return nullptr;
    for (AssetObjectNode* o = objects->second->head.get(); o; o = o->next.get())
        if (type.empty() || o->obj->type == type) return o->obj;
    return nullptr;
}

std::vector<std::string> AssetObjectGroup::AssetBundleItem::GetAllFileNameInDir(
    std::string_view dirName) const {
    const std::string dir = Lower(dirName);
    std::vector<std::string> names;
    for (const auto& [shortName, fullName] : assetFullNameList)
        if (StartsWith(shortName, dir)) names.push_back(fullName);
    // The map has no fixed order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}
