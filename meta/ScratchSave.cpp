#include "meta/ScratchSave.h"

#include <stdlib.h>

#include <filesystem>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "meta/SaveData.h"

namespace {

// A folder in memory where the system has one: a scratch save is thrown away after one battle, so the
// syncs that make a real save durable cost nothing there. Elsewhere the system's temporary folder.
std::string MakeFolder(std::string_view purpose) {
    for (const char* parent : {"/dev/shm", "/tmp"}) {
        std::string pattern = std::string(parent) + "/volkaran-" + std::string(purpose) + "-XXXXXX";
        if (::mkdtemp(pattern.data())) return pattern;
    }
    return "";
}

}  // namespace

ScratchSave::ScratchSave(std::string_view purpose, const std::optional<PlayerModel>& tower) {
    folder_ = MakeFolder(purpose);
    previousFolder_ = engine::DataFolder::Path();
    if (!ok()) return;
    engine::DataFolder::Set(folder_);
    engine::Preferences::Close();
    // Nothing outside this process reads a scratch save's preferences, so they need no file.
    engine::Preferences::Open(":memory:");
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
