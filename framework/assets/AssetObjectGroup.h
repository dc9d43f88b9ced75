#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/assets/SAssetBundle.h"

// Indexes the assets of loaded asset groups under every partial path a caller may name them by:
// "assets/icons/star.png" is found as "star.png", "star", "icons/star.png", "icons/star" and so on, and
// a mixed-case name falls back to its lower-case form.
class AssetObjectGroup {
  public:
    // Singly linked lists of full names and of objects, appended at the tail.
    struct AssetNameNode {
        std::string fullName;
        std::shared_ptr<AssetNameNode> next;
    };
    struct AssetNameLink {
        std::shared_ptr<AssetNameNode> head;
        AssetNameNode* tail = nullptr;
        int count = 0;
        void Append(std::string fullName);
        std::vector<std::string> Names() const;
    };
    struct AssetObjectNode {
        SAssetObjectPtr obj;
        std::shared_ptr<AssetObjectNode> next;
    };
    struct AssetObjectLink {
        std::shared_ptr<AssetObjectNode> head;
        AssetObjectNode* tail = nullptr;
        int count = 0;
        void Append(SAssetObjectPtr obj);
    };

    // One indexed asset group.
    class AssetBundleItem {
      public:
        std::string name;
        std::shared_ptr<SAssetBundle> assetBundle;
        // short name → full name (top folder removed)
        std::unordered_map<std::string, std::string> assetFullNameList;
        std::unordered_map<std::string, std::shared_ptr<AssetNameLink>> assetNames;
        std::unordered_map<std::string, std::shared_ptr<AssetObjectLink>> assetObjs;
        // lower-cased full name → the full name as indexed, to report two names that differ only in case
        std::unordered_map<std::string, std::string> indexedCase;

        // The first object under the alias whose type is `type` ("" for any).
        SAssetObjectPtr Find(std::string_view fileName, std::string_view type = {});
        // The first object registered directly under that name.
        SAssetObjectPtr GetObject(std::string_view fileName, std::string_view type = {}) const;
        bool HasAsset(std::string_view fileName);
        std::shared_ptr<AssetNameLink> GetNameLink(std::string_view fileName);
        std::vector<std::string> GetAllFileNameInDir(std::string_view dirName) const;
        // Indexes the short name; a name that differs from an indexed one only in case is logged as an
        // error (both stay findable under their own spelling; the lower-case lookups reach the later one).
        void AddFullName(const std::string& fullName);
    };

    AssetObjectGroup() { _items.reserve(16); }

    // The group the app loads from --assets.
    static AssetObjectGroup& Shared();

    AssetBundleItem& AddAssetBundleItem(const std::string& abName, std::shared_ptr<SAssetBundle> assetBundle);
    void AppendAllValidPath(const std::string& abName, const std::string& fullName);
    void AddLoadedObject(const std::string& abName, const std::vector<SAssetObjectPtr>& objects);
    AssetBundleItem* GetItem(const std::string& key);
    std::shared_ptr<SAssetBundle> GetAssetBundle(const std::string& key);
    bool HasItem(const std::string& abName) const { return _items.count(abName) > 0; }
    bool HasAsset(const std::string& abName, std::string_view fileName);
    void Unload(const std::string& abName);
    void Dispose();
    size_t size() const { return _items.size(); }

    // Loads a folder as an asset group (every file read) and indexes it under the folder's name.
    // Answers the group's name, or "" when the folder cannot be read.
    std::string LoadFolder(const std::string& folder);

    // Every alias of a full name, nearest first: a/b/c.png → c.png, c, b/c.png, b/c, a/b/c.png, a/b/c.
    static std::vector<std::string> GetAllFileNamePath(std::string_view fullName, bool needRemoveTopAssetDir);
    // Removes a leading "assets/", then a leading "assetsmaster/".
    static std::string RemoveTopAssetsDirName(std::string_view fullName);

  private:
    std::unordered_map<std::string, std::unique_ptr<AssetBundleItem>> _items;
};
