#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/fui/GObject.h"
#include "engine/fui/TextKeys.h"

namespace engine::fui {

class GComponent;
class UIPackage;
struct PackageItem;

// Builds UI objects from the item descriptions of a package (the format is described in
// UIPackage.h). Problems are handed to the error sink with the place they were found
// ("Demo.json: Dialog/icon"); the object is still built, with a placeholder where a reference broke.
class UIObjectFactory {
  public:
    using ErrorSink = std::function<void(const std::string& where, const std::string& message)>;

    // `checkAddresses`: also report loader and icon addresses that do not resolve and localisation keys
    // the tables lack (content checking; at run time the loader and the localisation report them
    // themselves when they are shown).
    UIObjectFactory(ErrorSink sink, bool checkAddresses);

    GObjectPtr Create(const PackageItem& item);

    // How many objects one item may build (10,000 unless changed); the rest is left out with one error.
    // A fuzzer lowers it: what an item of many objects does is the same after a few hundred.
    static int ObjectLimit();
    static void SetObjectLimit(int limit);

  private:
    GObjectPtr CreateItem(const PackageItem& item, const std::string& where, int depth);
    void BuildComponent(GComponent& com, const PackageItem& item, const std::string& where, int depth);
    GObjectPtr CreateChild(const nlohmann::json& child, const PackageItem& owner, const std::string& where,
                           int depth);
    void ApplyCommon(GObject& object, const nlohmann::json& child, const std::string& where);
    void ApplyGears(GObject& object, const nlohmann::json& child, const GComponent& parent,
                    const std::string& where);
    void ReadTransitions(GComponent& com, const nlohmann::json& list, const std::string& where);
    // The item an address or a plain item name of `owner`'s package names; reports when missing.
    const PackageItem* Resolve(const std::string& ref, const PackageItem& owner, const std::string& where);
    bool CheckAddress(const std::string& url, const std::string& where);
    GObjectPtr Placeholder(const nlohmann::json& child);
    // A text a player reads, cut to TextLimit::kMaxBytes (reported at `where`): a JSON value (a text, or any
    // other value as its JSON), the text member `key` of a node ("" when it has none), or a list's entry.
    std::string Text(const nlohmann::json& value, const std::string& where);
    std::string Text(const nlohmann::json& node, const char* key, const std::string& where);
    std::string Text(const nlohmann::json& list, size_t index, const std::string& where);
    // Binds the localisation key the node names under `field`, if any (a key missing from the tables is
    // reported while checking content).
    void BindKey(GObject& object, const nlohmann::json& node, const char* field, TextKeys::Slot slot,
                 const std::string& where);

    ErrorSink sink_;
    bool checkAddresses_;
    // Objects built by this factory so far: items that contain each other twice or more would otherwise
    // grow without bound within the depth limit.
    int built_ = 0;
};

}  // namespace engine::fui
