#include <gtest/gtest.h>

#include "tests/support/game_harness.h"

// SDL keeps the screen awake unless told otherwise; the play screen asks for the system's setting.
TEST(ScreenSleep, FollowsTheSystemFromThePlayScreenOn) {
    GameHarness h;
    h.Launch();
    h.Frames(1);
    EXPECT_EQ(h.Dump()["platform"]["screenSleep"], "awake") << "the loading screen asks nothing";
    h.RunToPlayScreen();
    EXPECT_EQ(h.Dump()["platform"]["screenSleep"], "system");
    EXPECT_TRUE(h.game().platform().screenSleepFollowsSystem());
}
