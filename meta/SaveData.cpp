/*
 * Reads and writes the save files as whole JSON texts and prepares a new installation. The read
 * methods answer a usable model even when the file is missing or unreadable, and an unreadable
 * file is first renamed by KeepAside. IlkKayit uses the same readability rules to decide which
 * files to keep, writes the rest through WriteTogether, and then sets the starting preferences.
 */
#include "meta/SaveData.h"

#include "account/pay/CoinBalance.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileBatch.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "meta/PrefKeys.h"

using engine::Files;
using engine::Log;
using engine::Preferences;

std::string SaveData::PlayerPath() {
    return engine::DataFolder::File(kPlayerFile);
}
std::string SaveData::LevelScorePath() {
    return engine::DataFolder::File(kLevelScoreFile);
}
std::string SaveData::LevelsDataPath() {
    return engine::DataFolder::File(kLevelsDataFile);
}

void SaveData::KeepAside(const std::string& path) {
    // "Player.json" becomes "Player.json.broken" in the same folder.
    std::string aside = path + ".broken";
    if (Files::Rename(path, aside))
        Log::Warning("SaveData: " + path + " is unreadable; kept aside as " + aside);
    else
        Log::Error("SaveData: " + path + " is unreadable and could not be moved aside");
}

PlayerModel SaveData::ReadPlayer() {
    const std::string path = PlayerPath();
    auto text = Files::ReadAll(path);
    if (!text) {
        Log::Warning("SaveData: " + path + " is missing; using the first-run tower");
        // The first-run tower is only returned, not written; the file appears with the next write.
        return PlayerModel::FirstRun();
    }
    auto model = PlayerModel::Parse(*text);
    // A text that parses but does not fit the tower counts as unreadable too, so callers get a
    // model that passed both tests.
    if (!model || !model->FitsTower()) {
        KeepAside(path);
        return PlayerModel::FirstRun();
    }
    return *model;
}

bool SaveData::WritePlayer(const PlayerModel& model) {
    return Files::WriteAtomic(PlayerPath(), model.ToJsonText());
}

LevelScore SaveData::ReadLevelScore() {
    const std::string path = LevelScorePath();
    auto text = Files::ReadAll(path);
    if (!text) {
        Log::Warning("SaveData: " + path + " is missing; reading it as an empty score list");
        return {};
    }
    auto score = LevelScore::Parse(*text);
    if (!score) {
        // Moved away before the empty list is returned, since the next WriteLevelScore would
        // replace the file.
        KeepAside(path);
        return {};
    }
    return *score;
}

bool SaveData::WriteLevelScore(const LevelScore& score) {
    return Files::WriteAtomic(LevelScorePath(), score.ToJsonText());
}

bool SaveData::WriteLevelsDataCopy() {
    return Files::WriteAtomic(LevelsDataPath(), LevelDataList::LoadShipped().ToJsonText());
}

bool SaveData::WriteTogether(const FileSet& files) {
    engine::FileBatch batch;
    // Unset members add nothing to the batch, so their files stay as they are.
    if (files.player) batch.Add(PlayerPath(), files.player->ToJsonText());
    if (files.score) batch.Add(LevelScorePath(), files.score->ToJsonText());
    if (files.levelsDataCopy) batch.Add(LevelsDataPath(), LevelDataList::LoadShipped().ToJsonText());
    return batch.Commit();
}

bool SaveData::KeepsReadableFile(const std::string& path, bool (*readable)(const std::string&)) {
    auto text = Files::ReadAll(path);
    // False covers both a missing and an unreadable file: in either case the caller writes
    // first-run content.
    if (!text) return false;
    if (readable(*text)) {
        Log::Warning("SaveData: the first-run step found a readable " + path +
                     " (the preferences were new or lost); kept it");
        return true;
    }
    KeepAside(path);
    return false;
}

void SaveData::IlkKayit() {
    if (Preferences::GetInt(PrefKeys::ilkkayit) == 1) return;
    // A save file that is already there and reads correctly belongs to this player: the preferences that
    // said "first run" were lost or replaced, the progress in the file was not.
    auto playerReadable = [](const std::string& text) {
        // The same test as in ReadPlayer, so a file kept here is one that ReadPlayer accepts. The
        // lambda captures nothing because KeepsReadableFile takes a plain function pointer.
        auto model = PlayerModel::Parse(text);
        return model && model->FitsTower();
    };
    auto scoreReadable = [](const std::string& text) { return LevelScore::Parse(text).has_value(); };
    FileSet firstRun;
    if (!KeepsReadableFile(PlayerPath(), playerReadable)) firstRun.player = PlayerModel::FirstRun();
    // Written without a check, as this file is a copy of the shipped list and holds no progress.
    firstRun.levelsDataCopy = true;
    if (!KeepsReadableFile(LevelScorePath(), scoreReadable)) firstRun.score = LevelScore{};
    WriteTogether(firstRun);
    // The starting values are set even when a save file was kept, because reaching this point
    // means that the preferences do not record a finished first run.
    Preferences::SetFloat(PrefKeys::para, 2500);
    Preferences::SetFloat(PrefKeys::koruma, 3);
    Preferences::SetFloat(PrefKeys::iksir, 3);
    Preferences::SetFloat(PrefKeys::dondurma, 3);
    Preferences::SetFloat(PrefKeys::bomba, 3);
    Preferences::SetInt(PrefKeys::levelcpu, 1);
    Preferences::SetFloat(PrefKeys::levelScrol, 1);
    Preferences::SetInt(PrefKeys::ses, 1);
    Preferences::SetInt(PrefKeys::muzik, 1);
    Preferences::SetInt(PrefKeys::zorluk, 0);
    // Last, so that a first run cut short anywhere above is repeated whole.
    Preferences::SetInt(PrefKeys::ilkkayit, 1);
    Preferences::Save();
}

bool SaveData::AddCoins(float amount) {
    // The new balance is dropped; callers learn only whether the credit was accepted.
    return UserLogin::CoinBalance::Credit(amount, "a battle's reward").has_value();
}
