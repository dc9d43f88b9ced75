/*
 * Checks the length cap that SRegex puts in front of std::regex, and three number formatters of
 * Util. Input over the cap has to come back as no match, while short input still matches and fills
 * its capture groups. The formatter cases send one value through all three functions, so their
 * cutting and suffix rules can be compared row by row.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/core/Log.h"
#include "framework/util/SRegex.h"
#include "framework/util/Util.h"

namespace {

TEST(SRegexTest, InputOverTheCapIsRefusedBeforeMatching) {
    const std::regex email(R"(^[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,}$)");
    EXPECT_TRUE(SRegex::Match("ada@example.org", email));
    EXPECT_FALSE(SRegex::Match("not an address", email));
    // A pasted megabyte: refused at once instead of backtracking through it.
    const std::string pasted = std::string(1 << 20, 'a') + "@example.org";
    engine::LogCapture log;
    EXPECT_FALSE(SRegex::Match(pasted, email));
    EXPECT_TRUE(log.Contains("over the cap of 1024"));
    // The first x would match at once, so false can only come from the length check: 2000
    // characters against a cap of 1000.
    EXPECT_FALSE(SRegex::Search(std::string(2000, 'x'), std::regex("x"), 1000));
    std::smatch groups;
    // The groups hold iterators into the searched string, so it needs a name that outlives them; a
    // temporary would leave them dangling.
    const std::string url = "https://pay.example/?host=abc";
    ASSERT_TRUE(SRegex::Search(url, groups, std::regex("host=(\\w+)")));
    EXPECT_EQ(groups[1].str(), "abc");
}

TEST(UtilTest, NumberFormatters) {
    struct Case {
        int64_t value;
        const char* kmbt;
        const char* thousands;
        const char* atom;
    };
    // Digits are cut, not rounded: 12345 gives 12.34K and 999999 gives 999.99K instead of 1M. The
    // last column keeps three digits in all, hence 12.3K and 999K.
    for (Case c :
         {Case{0, "0", "0", "0"}, Case{999, "999", "999", "999"}, Case{1500, "1.5K", "1,500", "1.5K"},
          Case{12345, "12.34K", "12,345", "12.3K"}, Case{999999, "999.99K", "999,999", "999K"},
          Case{2345678, "2.34M", "2,345,678", "2.34M"}, Case{-1500, "-1.5K", "-1,500", "-1.5K"},
          Case{7000000000000LL, "7T", "7,000,000,000,000", "7T"}}) {
        EXPECT_EQ(Util::ToKMBTUnitString(c.value), c.kmbt) << c.value;
        EXPECT_EQ(Util::ToThousandsString(c.value), c.thousands) << c.value;
        EXPECT_EQ(Util::ToThousandAtomString(c.value, 3), c.atom) << c.value;
    }
}

}  // namespace
