#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "RunProgram.h"

namespace fs = std::filesystem;
using apptest::RunVolkaran;

namespace {

// A player's folder after three won levels and a bought tower, whose preference store is then damaged; the
// game must keep the progress in the save files and store the next win.
class DamagedPreferencesTest : public ::testing::Test {
  protected:
    static constexpr const char* kTower =
        R"({"KatSayisi":5,"Katlar":[3,3,3,3,3,-1],"Silahlar":[5,5,5,5,5,-1]})";
    static constexpr const char* kScores =
        R"({"LevelScores":[{"Level":1,"Star":3,"Puan":100},{"Level":2,"Star":3,"Puan":100},{"Level":3,"Star":2,"Puan":100}]})";

    void SetUp() override {
        char pattern[] = "/tmp/volkaran-damaged-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
        // A first battle makes a real store; then the tower and the scores stand for the player's progress.
        ASSERT_EQ(Battle(1).status, 0);
        Write("Player.json", kTower);
        Write("LevelScore.json", kScores);
    }
    void TearDown() override { fs::remove_all(folder_); }

    apptest::ProgramResult Battle(int level) {
        return RunVolkaran("--headless --level " + std::to_string(level) +
                           " --autoplay --seed 5 --data-dir " + folder_);
    }
    std::string Path(const std::string& name) const { return folder_ + "/" + name; }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(Path(name), std::ios::binary) << text;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The float "para" as the next run reads it, straight from the store.
    double StoredCoins() const {
        sqlite3* db = nullptr;
        double coins = -1;
        if (sqlite3_open_v2(Path("prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* query = nullptr;
            sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'para' AND type = 'float'", -1,
                               &query, nullptr);
            if (query != nullptr && sqlite3_step(query) == SQLITE_ROW)
                coins = sqlite3_column_double(query, 0);
            sqlite3_finalize(query);
        }
        sqlite3_close(db);
        return coins;
    }
    // The coins of a "result: won stars=S coins=C seconds=T" line.
    static double WonCoins(const apptest::ProgramResult& run) {
        std::string line = run.lastLine();
        if (line.rfind("result: won ", 0) != 0) return -1;
        return std::stod(line.substr(line.find("coins=") + 6));
    }

    std::string folder_;
};

struct DamageCase {
    const char* name;
    void (*apply)(const std::string& store);
};

const DamageCase kDamage[] = {
    {"random bytes",
     [](const std::string& store) {
         std::mt19937 random(9);
         std::string bytes(12 * 1024, '\0');
         for (char& c : bytes) c = static_cast<char>(random());
         std::ofstream(store, std::ios::binary | std::ios::trunc) << bytes;
     }},
    // Without its write-ahead log (as a copy of the one file would be): SQLite rebuilds from a whole log.
    {"truncated",
     [](const std::string& store) {
         fs::remove(store + "-wal");
         fs::remove(store + "-shm");
         fs::resize_file(store, fs::file_size(store) / 2 + 10);
     }},
    {"another table shape",
     [](const std::string& store) {
         fs::remove(store);
         sqlite3* db = nullptr;
         sqlite3_open(store.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE prefs (k TEXT, v TEXT); INSERT INTO prefs VALUES ('ilkkayit', '1')",
                      nullptr, nullptr, nullptr);
         sqlite3_close(db);
     }},
};

TEST_F(DamagedPreferencesTest, ProgressIsKeptTheStoreIsReplacedAndTheNextWinsAreStored) {
    for (const DamageCase& damage : kDamage) {
        SCOPED_TRACE(damage.name);
        TearDown();
        SetUp();
        // The store holds more than its first page, so cutting it in half damages it.
        ASSERT_GT(fs::file_size(Path("prefs.sqlite")), 4096u);
        damage.apply(Path("prefs.sqlite"));

        auto won = Battle(4);
        ASSERT_EQ(won.status, 0) << won.output;
        ASSERT_GT(WonCoins(won), 0) << won.output;

        EXPECT_EQ(Read("Player.json"), kTower);
        const std::string scores = Read("LevelScore.json");
        EXPECT_EQ(scores.rfind(std::string(kScores).substr(0, std::string(kScores).size() - 2), 0), 0u)
            << scores;
        EXPECT_NE(scores.find(R"({"Level":4,)"), std::string::npos) << scores;
        EXPECT_TRUE(fs::exists(Path("prefs.sqlite.broken")));
        EXPECT_NE(won.output.find("moved it aside as " + Path("prefs.sqlite.broken")), std::string::npos)
            << won.output;
        // The new store holds the first-run balance plus this win.
        EXPECT_DOUBLE_EQ(StoredCoins(), 2500 + WonCoins(won));

        // And the run after that stores its win on top, in the same new store.
        auto next = Battle(4);
        ASSERT_GT(WonCoins(next), 0) << next.output;
        EXPECT_DOUBLE_EQ(StoredCoins(), 2500 + WonCoins(won) + WonCoins(next));
        EXPECT_FALSE(fs::exists(Path("prefs.sqlite.broken.2")));
        EXPECT_EQ(Read("Player.json"), kTower);
    }
}

}  // namespace
