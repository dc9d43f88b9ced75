#pragma once
#include <memory>
#include <string>
#include <vector>

// One loaded object of an asset group: a file of the group's folder, read whole.
struct SAssetObject {
    // The file name without folder and extension, as objects are named ("star").
    std::string name;
    // "TextAsset" (.json, .txt), "Texture2D" (.png) or "Binary".
    std::string type;
    // The asset's name in its group ("assets/icons/star.png").
    std::string fullName;
    std::string bytes;
};
using SAssetObjectPtr = std::shared_ptr<SAssetObject>;

// An asset group loaded at run time: a folder of content files (for example one given with --assets
// DIR). Asset names are the files' paths below the folder, lower-cased, with "/" separators.
class SAssetBundle {
  public:
    // Reads the folder's file list; nullptr (one error line) when it is not a readable folder. Files
    // above `maxFileBytes` are listed but not read.
    static std::shared_ptr<SAssetBundle> LoadFromFolder(const std::string& folder,
                                                        size_t maxFileBytes = 16u << 20);

    const std::string& name() const { return name_; }
    const std::string& folder() const { return folder_; }
    const std::vector<std::string>& GetAllAssetNames() const { return assetNames_; }
    // Reads every asset (once); answers the objects.
    const std::vector<SAssetObjectPtr>& LoadAllAssets();
    // Drops the loaded objects.
    void Unload();
    bool loaded() const { return loaded_; }

  private:
    std::string name_;
    std::string folder_;
    size_t maxFileBytes_ = 0;
    std::vector<std::string> assetNames_;
    std::vector<std::string> files_;  // the real paths, parallel to assetNames_
    std::vector<SAssetObjectPtr> objects_;
    bool loaded_ = false;
};
