#include "meta/ScratchSave.h"

#include <stdlib.h>

#include <filesystem>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "meta/SaveData.h"

ScratchSave::ScratchSave(std::string_view purpose, const std::optional<PlayerModel>& tower) {
    std::string pattern = "/tmp/volkaran-" + std::string(purpose) + "-XXXXXX";
    folder_ = ::mkdtemp(pattern.data()) ? pattern : "";
    previousFolder_ = engine::DataFolder::Path();
    if (!ok()) return;
    engine::DataFolder::Set(folder_);
    engine::Preferences::Close();
    engine::Preferences::Open(folder_ + "/prefs.sqlite");
    SaveData::IlkKayit();
    if (tower) SaveData::WritePlayer(*tower);
}

ScratchSave::~ScratchSave() {
    if (!ok()) return;
    engine::Preferences::Close();
    engine::DataFolder::Set(previousFolder_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}
