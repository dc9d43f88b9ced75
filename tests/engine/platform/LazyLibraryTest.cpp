#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/LazyLibrary.h"

namespace {

engine::LazyLibrary maths("libm.so.6");
engine::LazyLibrary missing("libvolkaran-no-such-library.so.7");

}  // namespace

// A forwarding definition as the *OnDemand.cpp files write them (theirs are run by every test that
// draws text or pictures), of a library that is not there.
VOLKARAN_ON_DEMAND(missing, int, volkaran_missing_function, (int x), (x), -1)

namespace engine {
namespace {

TEST(LazyLibraryTest, TheFirstLookUpLoadsTheLibrary) {
    using Root = double (*)(double);
    auto root = reinterpret_cast<Root>(maths.Symbol("cbrt"));
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(maths.loaded());
    EXPECT_DOUBLE_EQ(root(27.0), 3.0);
}

TEST(LazyLibraryTest, AMissingLibraryOrFunctionIsLoggedAndTheCallAnswersItsFailure) {
    LogCapture log;
    EXPECT_EQ(volkaran_missing_function(5), -1);
    EXPECT_FALSE(missing.loaded());
    EXPECT_EQ(maths.Symbol("volkaran_no_such_function"), nullptr);
    EXPECT_TRUE(log.Contains("libm.so.6 has no function volkaran_no_such_function")) << log.Text();
}

}  // namespace
}  // namespace engine
