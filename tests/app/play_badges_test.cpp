#include <gtest/gtest.h>

#include <string>

#include "engine/io/settings_store.h"
#include "playfield/gameplay_control.h"
#include "tests/support/game_harness.h"

namespace {
using namespace shipped;

bool Shown(const nlohmann::ordered_json& dump, const char* badge) {
    return dump["play"]["popups"][badge].get<bool>();
}
}  // namespace

// A drop that takes the best score to 500 opens the first theme and the first character: both
// badges come up with their keys, and a relaunch shows them again until they are looked at.
TEST(BadgeTest, AnUnlockShowsBothBadgesAndARelaunchKeepsThem) {
    GameHarness h;
    PlantedGame g;
    g.ids = {kBar5Across, kSingle, kSingle};
    g.score = 495;
    g.best = 495;
    h.PlayFrom(g);
    auto d = h.Dump();
    EXPECT_FALSE(Shown(d, "NotificationTheme"));
    EXPECT_FALSE(Shown(d, "NotificationCharacter"));

    h.Drag(0, 2, 0);
    d = h.Dump();
    ASSERT_EQ(d["dataSave"]["bestScore"], 500);
    EXPECT_TRUE(Shown(d, "NotificationTheme"));
    EXPECT_TRUE(Shown(d, "NotificationCharacter"));
    EXPECT_EQ(d["settings"]["notificationTheme"], 1);
    EXPECT_EQ(d["settings"]["notificationCharacter"], 1);

    h.Quit();
    h.Launch();
    h.RunToPlayScreen();
    d = h.Dump();
    EXPECT_TRUE(Shown(d, "NotificationTheme"));
    EXPECT_TRUE(Shown(d, "NotificationCharacter"));
}

// The start shows each badge by its own key alone.
TEST(BadgeTest, TheStartShowsOnlyTheBadgeWhoseKeyIsOne) {
    GameHarness h;
    h.LaunchToPlay();
    h.game().settings().SetInt("notificationTheme", 1);
    h.game().settings().SetInt("notificationCharacter", 0);
    h.Quit();
    h.Launch();
    h.RunToPlayScreen();
    const auto d = h.Dump();
    EXPECT_TRUE(Shown(d, "NotificationTheme"));
    EXPECT_FALSE(Shown(d, "NotificationCharacter"));
}
