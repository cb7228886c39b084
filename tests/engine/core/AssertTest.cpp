/*
 * Checks that a failing ENGINE_ASSERT ends the process with a message giving file, line, text and
 * condition, and that a holding one evaluates its condition exactly once and lets the code go on.
 */
#include <gtest/gtest.h>

#include "engine/core/Assert.h"

namespace {

int Evaluated(int& count, bool value) {
    ++count;
    return value;
}

TEST(AssertDeathTest, ABrokenPromiseStopsTheProgramWithItsMessageAndPlaceInEveryBuild) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The release build defines NDEBUG; the check stays on there.
    EXPECT_DEATH(
        ENGINE_ASSERT(1 + 1 == 3, "the shop needs its slots"),
        "AssertTest.cpp:[0-9]+: assertion failed: the shop needs its slots \\(1 \\+ 1 == 3\\)");
    int count = 0;
    ENGINE_ASSERT(Evaluated(count, true), "never shown");
    EXPECT_EQ(count, 1) << "a holding condition is evaluated once and goes on";
}

}  // namespace
