#include <dlfcn.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/LazyLibrary.h"
#include "engine/platform/LibraryLoadAhead.h"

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

// Loaded ahead, a library is mapped once the worker is done (bzip2's, which nothing in the tests loads);
// one that is not there is left quietly to the LazyLibrary that will report it.
TEST(LazyLibraryTest, ALibraryLoadedAheadIsMappedOnceTheWorkerIsDone) {
    const char* soname = "libbz2.so.1.0";
    if (void* already = ::dlopen(soname, RTLD_NOW | RTLD_NOLOAD)) {
        ::dlclose(already);
        GTEST_SKIP() << soname << " is mapped already";
    }
    LogCapture log;
    LibraryLoadAhead ahead({"libvolkaran-no-such-library.so.7", soname});
    ahead.Wait();
    void* mapped = ::dlopen(soname, RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(mapped, nullptr);
    if (mapped) ::dlclose(mapped);
    EXPECT_EQ(log.Text(), "");
}

}  // namespace
}  // namespace engine
