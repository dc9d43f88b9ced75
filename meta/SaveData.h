#pragma once
#include <optional>
#include <string>

#include "meta/LevelDataList.h"
#include "meta/LevelScore.h"
#include "meta/PlayerModel.h"

// The save files in the persistent data folder and the first-run initialisation. Files are read and
// written whole; writes are atomic. A missing or unreadable "Player.json" or "LevelScore.json" reads as
// its first-run content, and an unreadable one is kept aside as NAME.broken so nothing is lost.
class SaveData {
  public:
    // Save files written together; each one that is set replaces its file.
    struct FileSet {
        std::optional<PlayerModel> player;
        std::optional<LevelScore> score;
        bool levelsDataCopy = false;
    };

    static constexpr const char* kPlayerFile = "Player.json";
    static constexpr const char* kLevelScoreFile = "LevelScore.json";
    static constexpr const char* kLevelsDataFile = "LevelsData.json";

    static std::string PlayerPath();
    static std::string LevelScorePath();
    static std::string LevelsDataPath();

    static PlayerModel ReadPlayer();
    static bool WritePlayer(const PlayerModel& model);
    static LevelScore ReadLevelScore();
    static bool WriteLevelScore(const LevelScore& score);
    // Copies the shipped level list, normalised to the compact form, to "LevelsData.json".
    static bool WriteLevelsDataCopy();
    // Writes the files of `files` at once, each atomically, with one sync of the data folder for all;
    // after a crash each is its old or its new version.
    static bool WriteTogether(const FileSet& files);

    // First-run initialisation: runs once per installation; "ilkkayit" is set last, so a run cut short
    // is repeated whole at the next start. A readable "Player.json" or "LevelScore.json" already in the
    // folder is kept; an unreadable one is kept aside before the first-run content replaces it.
    static void IlkKayit();

    // Adds `amount` to the coin balance "para" at once; false (with a logged line) when the balance refuses
    // it (CoinBalance).
    static bool AddCoins(float amount);

  private:
    // Moves an unreadable file aside so a later write does not destroy what it held.
    static void KeepAside(const std::string& path);
    // True when `path` exists and `readable` accepts its text; an unreadable file is kept aside.
    static bool KeepsReadableFile(const std::string& path, bool (*readable)(const std::string&));
};
