/*
 * Checks how level lists, level scores and the player record turn into JSON text and back, and
 * which texts the parsers refuse. The first two tests work on text held in memory. The last two go
 * through LevelDataList::LoadShipped: one puts an oversized list into a temporary content root,
 * the other checks the list found in the normal content.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "meta/LevelDataList.h"
#include "meta/LevelScore.h"
#include "meta/PlayerModel.h"
#include "support/TempContentRoot.h"

namespace {

TEST(RecordsTest, RoundTripInFieldOrderAndCompactForm) {
    LevelDataList list{{LevelData{1, 0, {3, -1, -1, -1, -1, -1}, {4, -1, -1, -1, -1, -1}},
                        LevelData{2, 5, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 14}}}};
    std::string text = list.ToJsonText();
    // The text is compared character by character, so the order of the members and the lack of
    // spaces are part of the format.
    EXPECT_EQ(
        text,
        R"({"Levels":[{"LevelNo":1,"KatSayisi":0,"Katlar":[3,-1,-1,-1,-1,-1],"Silahlar":[4,-1,-1,-1,-1,-1]},)"
        R"({"LevelNo":2,"KatSayisi":5,"Katlar":[0,1,2,3,4,5],"Silahlar":[0,1,2,3,4,14]}]})");
    EXPECT_EQ(LevelDataList::Parse(text), list);

    LevelScore score{{{1, 3, 100}, {2, 1, 100}}};
    EXPECT_EQ(score.ToJsonText(),
              R"({"LevelScores":[{"Level":1,"Star":3,"Puan":100},{"Level":2,"Star":1,"Puan":100}]})");
    EXPECT_EQ(LevelScore::Parse(score.ToJsonText()), score);
}

TEST(RecordsTest, MissingMembersStayEmptyAndWrongTypesAreRejected) {
    // An absent number reads as 0 and an absent list as empty; neither makes the parse fail.
    auto player = PlayerModel::Parse(R"({"Katlar":[1,2]})");
    ASSERT_TRUE(player);
    EXPECT_EQ(player->KatSayisi, 0);
    EXPECT_EQ(player->Katlar, (std::vector<int>{1, 2}));
    EXPECT_TRUE(player->Silahlar.empty());

    auto item = LevelScore::Parse(R"({"LevelScores":[{"Level":4}]})");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->LevelScores[0], (LevelScoreItem{4, 0, 0}));

    // One bad value refuses the whole document: an object in place of a list, a fraction, a string
    // among numbers, a number too large for a 32-bit int, a bare number, and empty text.
    for (const char* bad :
         {R"({"Levels":{}})", R"({"Levels":[{"KatSayisi":1.5}]})", R"({"Levels":[{"Katlar":[1,"x"]}]})",
          R"({"Levels":[{"LevelNo":99999999999}]})", "3", ""})
        EXPECT_FALSE(LevelDataList::Parse(bad)) << bad;
}

// A list of 100,000 levels once took the start scene half a minute to lay out.
TEST(RecordsTest, AShippedListLongerThanTheLimitIsCutToItWithOneLine) {
    LevelDataList list;
    for (int i = 1; i <= static_cast<int>(LevelDataList::kMaxLevels) + 5; ++i)
        list.Levels.push_back(LevelData{i, 0, {0, -1, -1, -1, -1, -1}, {0, -1, -1, -1, -1, -1}});
    engine::LogCapture log;
    LevelDataList first, second;
    {
        // The temporary root lives until the closing brace, so both loads have to happen inside
        // this block.
        testsupport::TempContentRoot content;
        content.WriteResource("json/LevelsData.json", list.ToJsonText());
        first = LevelDataList::LoadShipped();
        second = LevelDataList::LoadShipped();
    }

    ASSERT_EQ(first.Levels.size(), LevelDataList::kMaxLevels);
    EXPECT_EQ(first.Levels.back().LevelNo, 1000);
    EXPECT_EQ(second, first);
    // Two loads give one line: the second load of the same list must not report the cut again.
    EXPECT_EQ(log.Count("holds 1005 levels, more than the 1000 a level list may hold; the levels after 1000 "
                        "are left out"),
              1)
        << log.Text();
}

TEST(RecordsTest, ShippedLevelListFitsTheEnemyAnchors) {
    auto list = LevelDataList::LoadShipped();
    ASSERT_GE(list.Levels.size(), 100u);
    for (size_t i = 0; i < list.Levels.size(); ++i) {
        const LevelData& l = list.Levels[i];
        SCOPED_TRACE("level " + std::to_string(i + 1));
        ASSERT_GE(l.KatSayisi, 0);
        ASSERT_LE(l.KatSayisi, 5);
        // Both sizes are asserted first, because the loop below indexes six entries and would read
        // past the end of a shorter list.
        ASSERT_EQ(l.Katlar.size(), 6u);
        ASSERT_EQ(l.Silahlar.size(), 6u);
        for (int k = 0; k < 6; ++k) {
            // KatSayisi is the index of the last used slot, not a count: at 0 slot 0 alone is
            // filled, at 5 all six are. Unused slots hold a negative number.
            bool used = k <= l.KatSayisi;
            EXPECT_EQ(l.Katlar[k] >= 0, used);
            EXPECT_EQ(l.Silahlar[k] >= 0, used);
            if (used) {
                EXPECT_LE(l.Katlar[k], 9);
                EXPECT_LE(l.Silahlar[k], 14);
            }
        }
    }
}

}  // namespace
