#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstring>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/TempFolder.h"

namespace engine {
namespace {

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.path().empty());
        Preferences::Open(file);
    }
    void TearDown() override { Preferences::Close(); }

    testing::TempFolder folder;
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
    const float values[] = {0.1f,
                            1.0f / 3.0f,
                            -0.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity(),
                            16777217.0f};
    for (float value : values) {
        Preferences::SetFloat("f", value);
        float back = Preferences::GetFloat("f", 99.0f);
        EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << value;
    }
    Preferences::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(Preferences::GetFloat("nan", 1.0f)));
}

TEST_F(PreferencesTest, AnyTextIsAKeyAndAValue) {
    const std::string keys[] = {"it's",
                                "\"quoted\"",
                                "'); DROP TABLE prefs; --",
                                "kullanıcı_ğüşöç_用户",
                                "",
                                std::string("nul\0inside", 10),
                                "%s %d ?1"};
    for (const std::string& key : keys) Preferences::SetString(key, key + "=value");
    for (const std::string& key : keys) {
        EXPECT_TRUE(Preferences::HasKey(key)) << key;
        EXPECT_EQ(Preferences::GetString(key), key + "=value") << key;
    }
    EXPECT_FALSE(Preferences::HasKey("nul"));
}

TEST_F(PreferencesTest, AReadOfTheWrongTypeAnswersTheDefaultWithOneWarning) {
    Preferences::SetInt("para", 7);
    Preferences::SetFloat("iksir", 1.5f);
    Preferences::SetString("games", "2024-01-01");
    LogCapture log;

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
    EXPECT_EQ(log.Text(), "");
}

TEST_F(PreferencesTest, SettingAnotherTypeReplacesTheValue) {
    Preferences::SetInt("ses", 1);
    Preferences::SetString("ses", "on");
    EXPECT_EQ(Preferences::GetString("ses"), "on");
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
    Preferences::Close();
    Preferences::Open(file);
    EXPECT_FALSE(Preferences::HasKey("b"));
    EXPECT_FALSE(Preferences::HasKey("c"));
}

TEST_F(PreferencesTest, AKilledProcessKeepsEveryValueItSet) {
    Preferences::Close();  // the child opens its own connection after the fork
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
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char done = 0;
    ASSERT_EQ(::read(ready[0], &done, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    Preferences::Open(file);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Preferences::GetInt("n" + std::to_string(i), -1), i * 10) << i;
    EXPECT_EQ(Preferences::GetFloat("para"), 2500.25f);
    EXPECT_EQ(Preferences::GetString("kod"), "claimed");
}

TEST_F(PreferencesTest, FirstUseOpensTheStoreInTheDataFolder) {
    Preferences::Close();
    DataFolder::Set(folder.File("data"));
    Preferences::SetInt("levelcpu", 4);
    EXPECT_TRUE(Preferences::IsOpen());
    EXPECT_TRUE(Files::Exists(folder.File("data/prefs.sqlite")));
    Preferences::Close();

    Preferences::Open(folder.File("data/prefs.sqlite"));
    EXPECT_EQ(Preferences::GetInt("levelcpu"), 4);
    DataFolder::Set("");
}

TEST_F(PreferencesTest, AFileThatIsNoDatabaseIsLeftAloneAndTheGameRunsOn) {
    Preferences::Close();
    const std::string broken = folder.File("broken.sqlite");
    const std::string content(4096, 'j');
    ASSERT_TRUE(Files::WriteAtomic(broken, content));
    LogCapture log;

    Preferences::Open(broken);
    EXPECT_TRUE(log.Contains("[error] Preferences: cannot open " + broken)) << log.Text();
    EXPECT_TRUE(log.Contains("the file is left untouched")) << log.Text();
    Preferences::SetInt("para", 10);
    EXPECT_EQ(Preferences::GetInt("para"), 10);
    Preferences::Save();
    Preferences::Close();
    EXPECT_EQ(Files::ReadAll(broken), content);
}

}  // namespace
}  // namespace engine
