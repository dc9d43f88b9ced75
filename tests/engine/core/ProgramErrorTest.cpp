/*
 * Makes a check fail under both settings of the process-wide stopping choice. With stopping on,
 * the failure ends the program with a message that gives the file, the line, the text and the
 * expression; with it off, the same details are logged as an error and the check answers false to
 * its caller.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/ProgramError.h"

using engine::ProgramError;

namespace {

// Restores the stopping choice of the process (the test environment turns it on) after each test.
class ProgramErrorTest : public ::testing::Test {
  protected:
    void TearDown() override { ProgramError::SetStopping(stoppingBefore_); }
    // Read while the fixture is constructed, before a test body can change the choice, so TearDown
    // has the value to put back.
    const bool stoppingBefore_ = ProgramError::Stopping();
};

TEST_F(ProgramErrorTest, TestProgramsStopWithTheFileAndLineOfTheCheck) {
    EXPECT_TRUE(ProgramError::Stopping()) << "the test environment turns stopping on";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int value = 3;
    EXPECT_DEATH((void)VOLKARAN_CHECK(value == 4, "the value is four"),
                 "programmer error at .*ProgramErrorTest.cpp:[0-9]+: the value is four \\(value == 4 does "
                 "not hold\\)");
}

TEST_F(ProgramErrorTest, WithoutStoppingAFailedCheckIsLoggedAndTheCallerGoesOn) {
    ProgramError::SetStopping(false);
    engine::LogCapture log;
    EXPECT_TRUE(VOLKARAN_CHECK(1 + 1 == 2, "arithmetic holds"));
    EXPECT_FALSE(log.Contains("programmer error"));
    EXPECT_FALSE(VOLKARAN_CHECK(1 + 1 == 3, "arithmetic is off"));
    EXPECT_TRUE(log.Contains("[error] programmer error at")) << log.Text();
    EXPECT_TRUE(log.Contains("arithmetic is off (1 + 1 == 3 does not hold)")) << log.Text();
}

}  // namespace
