/*
 * Checks which folders are proposed for shipped data, in what order, and which of them is chosen.
 * Candidates builds paths from its arguments and XDG_DATA_DIRS, which each test sets through a
 * ScopedEnv; Find needs real folders, and TempFolder supplies those.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/ScopedEnv.h"
#include "engine/platform/ShippedData.h"
#include "engine/platform/TempFolder.h"

namespace {
using engine::ShippedData;
using engine::testing::ScopedEnv;
using engine::testing::TempFolder;
using Folders = std::vector<std::string>;

TEST(ShippedData, LooksBesideTheProgramThenUnderThePrefixThenInTheDataDirs) {
    // Of the four entries only two become candidates: the relative one and the empty one between
    // the two colons are dropped, and the others keep their order.
    ScopedEnv dirs("XDG_DATA_DIRS", "/opt/a/share:relative/ignored::/usr/share");
    EXPECT_EQ(ShippedData::Candidates("content", "/p/bin"),
              (Folders{"/p/bin/content", "/p/share/volkaran/content", "/opt/a/share/volkaran/content",
                       "/usr/share/volkaran/content"}));
}

TEST(ShippedData, UnsetOrEmptyDataDirsMeanTheStandardOnes) {
    const Folders standard{"/usr/local/share/volkaran/content", "/usr/share/volkaran/content"};
    // The cast gives both elements the type const char*, without which the list's type could not
    // be deduced.
    for (const char* value : {static_cast<const char*>(nullptr), ""}) {
        ScopedEnv dirs("XDG_DATA_DIRS", value);
        EXPECT_EQ(ShippedData::Candidates("content", ""), standard);
    }
}

TEST(ShippedData, FindsTheFirstFolderThatExists) {
    TempFolder first, second;
    std::filesystem::create_directories(second.File("volkaran/probe-data"));
    ScopedEnv dirs("XDG_DATA_DIRS", (first.path() + ":" + second.path()).c_str());
    EXPECT_EQ(ShippedData::Find("probe-data"), second.File("volkaran/probe-data"));
    // Adding the earlier folder after a lookup must change the answer, so Find cannot keep its
    // first result.
    std::filesystem::create_directories(first.File("volkaran/probe-data"));
    EXPECT_EQ(ShippedData::Find("probe-data"), first.File("volkaran/probe-data"));
    EXPECT_EQ(ShippedData::Find("no-such-data"), std::nullopt);
}

}  // namespace
