#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstring>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/TempFolder.h"
#include "support/LoggedErrors.h"

namespace engine {
namespace {

class PreferencesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(folder.path().empty());
        Preferences::Open(file);
    }
    // Closes the store before the folder that holds its file is removed.
    void TearDown() override { Preferences::Close(); }

    testing::TempFolder folder;
    // Built from folder, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    std::string file = folder.File("prefs.sqlite");
};

TEST_F(PreferencesTest, ValuesSurviveAReopen) {
    Preferences::SetInt("para", 2500);
    Preferences::SetFloat("koruma", 12.5f);
    Preferences::SetString("kod", "A7-ok");
    Preferences::Close();
    EXPECT_FALSE(Preferences::IsOpen());

    Preferences::Open(file);
    EXPECT_EQ(Preferences::GetInt("para"), 2500);
    EXPECT_EQ(Preferences::GetFloat("koruma"), 12.5f);
    EXPECT_EQ(Preferences::GetString("kod"), "A7-ok");
}

TEST_F(PreferencesTest, FloatsComeBackBitForBit) {
    // Values that a detour through rounded decimal text could change. -0.0 differs from 0 only in
    // its sign bit, and denorm_min is the smallest positive float. The literal 16777217 already
    // becomes 16777216 here, because a float has 24 significant bits.
    const float values[] = {0.1f,
                            1.0f / 3.0f,
                            -0.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            16777217.0f};
    for (float value : values) {
        Preferences::SetFloat("f", value);
        // 99 is not among the values, so a read that fell back to the default would be noticed.
        float back = Preferences::GetFloat("f", 99.0f);
        // Compares the bytes because == treats -0.0 and 0.0 as equal.
        EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << value;
    }
}

TEST_F(PreferencesTest, NonFiniteFloatsAreNeverStored) {
    Preferences::SetFloat("para", 2500.0f);
    LogCapture log;
    for (float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()}) {
        Preferences::SetFloat("para", bad);
        // "para" has a value and "koruma" has none, so the refusal must neither overwrite the one
        // nor create the other. Three bad values for two keys make the 6 log lines below.
        Preferences::SetFloat("koruma", bad);
    }
    EXPECT_EQ(log.Count("[error] Preferences: refused to store"), 6) << log.Text();
    EXPECT_EQ(Preferences::GetFloat("para"), 2500.0f);
    EXPECT_FALSE(Preferences::HasKey("koruma"));
}

TEST_F(PreferencesTest, StoredValuesNoWriteMakesReadAsTheDefaultWithOneWarningEach) {
    // Rows as another tool or an older build could have left them.
    Preferences::Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Each row but the last breaks one rule. 9e999 overflows to infinity, and 1e300 fits a double
    // but not a float, whose maximum is about 3.4e38. The int rows hold a text, a fraction and
    // 5000000000, which is above the 32-bit maximum of 2147483647.
    ASSERT_EQ(
        sqlite3_exec(db,
                     "INSERT INTO prefs VALUES ('text', 'float', 'lots'), ('null', 'float', NULL),"
                     "('inf', 'float', 9e999), ('-inf', 'float', -9e999), ('huge', 'float', 1e300),"
                     "('int-text', 'int', '12'), ('int-real', 'int', 2.5), ('int-wide', 'int', 5000000000),"
                     "('whole', 'float', 7)",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    Preferences::Open(file);
    LogCapture log;

    for (const char* key : {"text", "null", "inf", "-inf", "huge"})
        EXPECT_EQ(Preferences::GetFloat(key, 3.0f), 3.0f) << key;
    for (const char* key : {"int-text", "int-real", "int-wide"})
        EXPECT_EQ(Preferences::GetInt(key, -4), -4) << key;
    // Five float reads and three int reads, one warning for each.
    EXPECT_EQ(log.Count("[warning]"), 8) << log.Text();
    EXPECT_TRUE(log.Contains("\"text\" holds no usable float (\"lots\"); answering the default"))
        << log.Text();
    EXPECT_TRUE(log.Contains("\"null\" holds no usable float (nothing)")) << log.Text();
    // A whole number under the float type is usable: 7 converts exactly, so no default is needed.
    EXPECT_EQ(Preferences::GetFloat("whole"), 7.0f);
}

TEST_F(PreferencesTest, AnyTextIsAKeyAndAValue) {
    // Quotes, SQL fragments and placeholders come back unchanged only if keys and values are
    // treated as data and not as part of a statement. The length of 10 keeps the zero byte inside
    // "nul\0inside".
    const std::string keys[] = {"it's",
                                "\"quoted\"",
                                "'); DROP TABLE prefs; --",
                                "kullanıcı_ğüşöç_用户",
                                "",
                                std::string("nul\0inside", 10),
                                "%s %d ?1"};
    // All keys are written before the first is read, so two keys that were confused with each
    // other would show the wrong value.
    for (const std::string& key : keys) Preferences::SetString(key, key + "=value");
    for (const std::string& key : keys) {
        EXPECT_TRUE(Preferences::HasKey(key)) << key;
        EXPECT_EQ(Preferences::GetString(key), key + "=value") << key;
    }
    // A key cut off at its zero byte would have been stored under this name.
    EXPECT_FALSE(Preferences::HasKey("nul"));
}

TEST_F(PreferencesTest, AReadOfTheWrongTypeAnswersTheDefaultWithOneWarning) {
    Preferences::SetInt("para", 7);
    Preferences::SetFloat("iksir", 1.5f);
    Preferences::SetString("games", "2024-01-01");
    LogCapture log;

    // An int is not converted on the way out: 7 read as a float gives the default -1 and not 7.0.
    EXPECT_EQ(Preferences::GetFloat("para", -1.0f), -1.0f);
    EXPECT_EQ(Preferences::GetString("para", "none"), "none");
    EXPECT_EQ(Preferences::GetInt("iksir", -2), -2);
    EXPECT_EQ(Preferences::GetInt("games", -3), -3);

    EXPECT_EQ(log.Count("[warning]"), 4) << log.Text();
    EXPECT_TRUE(log.Contains("\"para\" is stored as int, read as float")) << log.Text();
    EXPECT_TRUE(log.Contains("\"para\" is stored as int, read as string")) << log.Text();
    EXPECT_TRUE(log.Contains("\"iksir\" is stored as float, read as int")) << log.Text();
    EXPECT_TRUE(log.Contains("\"games\" is stored as string, read as int")) << log.Text();
    // The stored values are untouched by the failed reads.
    EXPECT_EQ(Preferences::GetInt("para"), 7);
    EXPECT_EQ(Preferences::GetFloat("iksir"), 1.5f);
}

TEST_F(PreferencesTest, MissingKeysAnswerTheDefaultQuietly) {
    LogCapture log;
    EXPECT_EQ(Preferences::GetInt("none", 42), 42);
    EXPECT_EQ(Preferences::GetFloat("none", 0.5f), 0.5f);
    EXPECT_EQ(Preferences::GetString("none", "x"), "x");
    EXPECT_FALSE(Preferences::HasKey("none"));
    // A missing key is an ordinary state, so unlike a wrong type it leaves no trace in the log.
    EXPECT_EQ(log.Text(), "");
}

TEST_F(PreferencesTest, SettingAnotherTypeReplacesTheValue) {
    Preferences::SetInt("ses", 1);
    Preferences::SetString("ses", "on");
    EXPECT_EQ(Preferences::GetString("ses"), "on");
    // A key holds one value of one type, so the earlier 1 is gone and the int read meets a string.
    EXPECT_EQ(Preferences::GetInt("ses", -1), -1);
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAllRemoveValuesForGood) {
    Preferences::SetInt("a", 1);
    Preferences::SetInt("b", 2);
    Preferences::SetInt("c", 3);
    Preferences::DeleteKey("a");
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_TRUE(Preferences::HasKey("b"));

    Preferences::DeleteAll();
    Preferences::Save();
    // Closing and reopening shows that the removal reached the file and not just the values held
    // in memory.
    Preferences::Close();
    Preferences::Open(file);
    EXPECT_FALSE(Preferences::HasKey("b"));
    EXPECT_FALSE(Preferences::HasKey("c"));
}

TEST_F(PreferencesTest, AReadAfterAnyWriteAnswersTheNewValue) {
    // Every read comes first, so what it found is remembered when the write arrives.
    EXPECT_FALSE(Preferences::HasKey("para"));
    // This miss is the case to watch: if it were still remembered after the write below, the new
    // value would stay hidden.
    EXPECT_EQ(Preferences::GetFloat("para", -1.0f), -1.0f);
    Preferences::SetFloat("para", 2500);
    EXPECT_TRUE(Preferences::HasKey("para"));
    EXPECT_EQ(Preferences::GetFloat("para"), 2500.0f);
    Preferences::SetFloat("para", 2510);
    EXPECT_EQ(Preferences::GetFloat("para"), 2510.0f);
    EXPECT_EQ(Preferences::ValueText("para"), "2510");
    {
        LogCapture log;
        Preferences::SetFloat("para", std::numeric_limits<float>::infinity());  // refused
        // A refused write must not change the remembered value either.
        EXPECT_EQ(Preferences::GetFloat("para"), 2510.0f);
    }
    Preferences::SetString("para", "lots");
    EXPECT_EQ(Preferences::GetString("para"), "lots");
    Preferences::DeleteKey("para");
    EXPECT_FALSE(Preferences::HasKey("para"));
    EXPECT_EQ(Preferences::ValueText("para"), std::nullopt);

    Preferences::SetInt("ses", 1);
    EXPECT_EQ(Preferences::GetInt("ses"), 1);
    Preferences::DeleteAll();
    EXPECT_EQ(Preferences::GetInt("ses", -1), -1);
    Preferences::SetInt("ses", 0);
    // 0 is a stored value like any other and must not be taken for a missing key, which would
    // answer -1.
    EXPECT_EQ(Preferences::GetInt("ses", -1), 0);
    // What the reads answered is what the file holds.
    Preferences::Close();
    Preferences::Open(file);
    EXPECT_EQ(Preferences::GetInt("ses", -1), 0);
    EXPECT_FALSE(Preferences::HasKey("para"));
}

// A start sets the sound switches to what they are: such a write changes nothing and so writes nothing
// (no log to sync and fold into the store when the game ends).
TEST_F(PreferencesTest, SettingTheValueAKeyHoldsWritesNothing) {
    Preferences::SetInt("ses", 1);
    Preferences::SetFloat("koruma", 12.5f);
    Preferences::SetString("dil", "tr");
    Preferences::Close();
    Preferences::Open(file);
    auto logBytes = [&] { return Files::ReadAll(file + "-wal").value_or("").size(); };
    Preferences::SetInt("ses", 1);
    Preferences::SetFloat("koruma", 12.5f);
    Preferences::SetString("dil", "tr");
    EXPECT_EQ(logBytes(), 0u);
    Preferences::SetString("dil", "TR");
    EXPECT_GT(logBytes(), 0u) << "a changed value is written";
    EXPECT_EQ(Preferences::GetString("dil"), "TR");
    EXPECT_EQ(Preferences::GetInt("ses"), 1);
}

TEST_F(PreferencesTest, EachStoreAnswersWithItsOwnValues) {
    Preferences::SetInt("ses", 1);
    EXPECT_EQ(Preferences::GetInt("ses"), 1);
    Preferences::Open(folder.File("other.sqlite"));
    // The 1 read from the first store must not be remembered as the answer for this one.
    EXPECT_EQ(Preferences::GetInt("ses", -1), -1);
    Preferences::SetInt("ses", 0);
    Preferences::Open(file);
    // The 0 belongs to the other file, so the first store still answers 1.
    EXPECT_EQ(Preferences::GetInt("ses", -1), 1);
}

TEST_F(PreferencesTest, AKilledProcessKeepsEveryValueItSet) {
    Preferences::Close();  // the child opens its own connection after the fork
    // The pipe tells the parent when the last value has been set, so the kill cannot come too
    // early.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Preferences::Open(file);
        for (int i = 0; i < 50; ++i) Preferences::SetInt("n" + std::to_string(i), i * 10);
        Preferences::SetFloat("para", 2500.25f);
        Preferences::SetString("kod", "claimed");
        // No Save and no Close: the parent kills this process as soon as it says it is done.
        char done = 'x';
        (void)!::write(ready[1], &done, 1);
        // Keeps the child alive without returning into the test framework, so no closing or exit
        // code runs before the kill.
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char done = 0;
    // The parent has closed its own write end, so if the child dies early the read returns 0
    // instead of blocking for good.
    ASSERT_EQ(::read(ready[0], &done, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Confirms that the signal ended the child, so the values below survived without an orderly
    // close.
    ASSERT_TRUE(WIFSIGNALED(status));

    Preferences::Open(file);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Preferences::GetInt("n" + std::to_string(i), -1), i * 10) << i;
    EXPECT_EQ(Preferences::GetFloat("para"), 2500.25f);
    EXPECT_EQ(Preferences::GetString("kod"), "claimed");
}

TEST_F(PreferencesTest, FirstUseOpensTheStoreInTheDataFolder) {
    Preferences::Close();
    DataFolder::Set(folder.File("data"));
    // No Open comes before this: the first write has to open the store in the data folder by
    // itself.
    Preferences::SetInt("levelcpu", 4);
    EXPECT_TRUE(Preferences::IsOpen());
    EXPECT_TRUE(Files::Exists(folder.File("data/prefs.sqlite")));
    Preferences::Close();

    Preferences::Open(folder.File("data/prefs.sqlite"));
    EXPECT_EQ(Preferences::GetInt("levelcpu"), 4);
    DataFolder::Set("");
}

// Ways a store file is found damaged: each is moved aside with its log files and a new store takes its
// place, so the values set afterwards are kept again.
struct Damage {
    // Shown in the failure trace, and also used by the test to pick out the case that has side
    // files.
    const char* name;
    // Leaves a damaged store at the given path, with no store open when it returns.
    void (*apply)(const std::string& file);
};

void RandomBytes(const std::string& file) {
    std::string bytes(12 * 1024, '\0');
    unsigned state = 12345;
    // A fixed start value gives the same bytes on every run. The unsigned state wraps around by
    // definition, and the shift by 16 drops the low bits, which repeat after short periods in this
    // kind of generator.
    for (char& c : bytes) c = static_cast<char>((state = state * 1103515245u + 12345u) >> 16);
    ASSERT_TRUE(Files::WriteAtomic(file, bytes));
    // SQLite keeps its write-ahead log and index under these names beside the database. They have
    // to move along with it, or the new store would find a log that is not its own.
    ASSERT_TRUE(Files::WriteAtomic(file + "-wal", "leftover log"));
    ASSERT_TRUE(Files::WriteAtomic(file + "-shm", "leftover index"));
}

void Truncated(const std::string& file) {
    Preferences::Open(file);
    // 400 values of 100 characters make at least 40000 bytes, enough to spread over many database
    // pages.
    for (int i = 0; i < 400; ++i) Preferences::SetString("key" + std::to_string(i), std::string(100, 'v'));
    Preferences::Close();
    auto content = Files::ReadAll(file);
    ASSERT_TRUE(content && content->size() > 8192);
    // The start of the file stays intact, so it still looks like a database. An SQLite file is
    // made of whole pages, and the extra 100 bytes put the cut inside one of them.
    ASSERT_TRUE(Files::WriteAtomic(file, content->substr(0, content->size() / 2 + 100)));
}

void AnotherShape(const std::string& file) {
    // The result is a valid SQLite file with a prefs table of two columns, where the store's own
    // rows have three values. The damage lies in the table's shape and not in the bytes.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, amount REAL); INSERT INTO prefs VALUES ('para', 9)",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
}

TEST_F(PreferencesTest, ADamagedStoreIsMovedAsideAndANewOneKeepsValues) {
    for (Damage damage : {Damage{"random bytes", RandomBytes},
                          {"truncated", Truncated},
                          {"another table shape", AnotherShape}}) {
        SCOPED_TRACE(damage.name);
        // Closes the store left open by the fixture or by the previous round before the next one
        // is prepared.
        Preferences::Close();
        testing::TempFolder here;
        const std::string store = here.File("prefs.sqlite");
        damage.apply(store);
        // Taken before Open touches the file, to show later that the copy kept aside is the
        // damaged file byte for byte.
        const std::optional<std::string> before = Files::ReadAll(store);
        // Starts after the damage is done, so that only messages from opening and using the store
        // are counted.
        LogCapture log;

        Preferences::Open(store);
        Preferences::SetInt("levelcpu", 4);
        Preferences::Close();

        EXPECT_EQ(log.Count("[error]"), 1) << log.Text();
        EXPECT_TRUE(log.Contains("[error] Preferences: " + store + " is damaged (")) << log.Text();
        EXPECT_TRUE(log.Contains("moved it aside as " + store + ".broken and started a new store"))
            << log.Text();
        EXPECT_TRUE(Files::ReadAll(store + ".broken") == before);
        // Only this case leaves side files with known content behind.
        if (std::string(damage.name) == "random bytes") {
            EXPECT_EQ(Files::ReadAll(store + ".broken-wal"), "leftover log");
            // The index is SQLite's to rewrite; only its presence matters.
            EXPECT_TRUE(Files::Exists(store + ".broken-shm"));
        }
        // Opens the replacement once more to show that it keeps values across a close.
        Preferences::Open(store);
        EXPECT_EQ(Preferences::GetInt("levelcpu"), 4);
    }
}

TEST_F(PreferencesTest, ASecondDamagedStoreDoesNotReplaceTheFirstOneKeptAside) {
    testsupport::ExpectLoggedError damaged("is damaged \\(file is not a database\\); moved it aside as");
    Preferences::Close();
    RandomBytes(file);
    Preferences::Open(file);
    Preferences::Close();
    ASSERT_TRUE(Files::WriteAtomic(file, std::string(8192, 'j')));

    Preferences::Open(file);
    Preferences::Close();

    EXPECT_EQ(Files::ReadAll(file + ".broken.2"), std::string(8192, 'j'));
    EXPECT_EQ(Files::ReadAll(file + ".broken")->size(), 12u * 1024u);
}

}  // namespace
}  // namespace engine
