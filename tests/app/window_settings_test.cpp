#include "app/window_settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/io/settings_store.h"
#include "tests/support/game_harness.h"

namespace {
const char* const kWindowKeys[] = {"windowX", "windowY", "windowWidth", "windowHeight",
                                   "windowFullscreen"};

// Gives each test a fresh store in memory and a log that does not echo. log is declared before
// store because the store is created with it, and members are destroyed in reverse order, so the
// log also outlives the store.
class WindowSettingsTest : public ::testing::Test {
protected:
    WindowSettingsTest() { log.SetEcho(false); }
    Log log;
    std::unique_ptr<SettingsStore> store = SettingsStore::InMemory(log);
};
}  // namespace

TEST_F(WindowSettingsTest, WhatIsWrittenIsReadBack) {
    // Stores a full placement, with a negative x to show that the sign survives the trip.
    WriteWindowSettings(*store, {SDL_Point{-1200, 40}, 540, 960, true});
    const WindowPlacement p = ReadWindowSettings(*store, log);
    ASSERT_TRUE(p.position.has_value());
    EXPECT_EQ(p.position->x, -1200) << "a display left of the first one has negative places";
    EXPECT_EQ(p.position->y, 40);
    EXPECT_EQ(p.width, 540);
    EXPECT_EQ(p.height, 960);
    EXPECT_TRUE(p.fullscreen);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(WindowSettingsTest, NothingStoredIsNoPlaceNoSizeAndAWindow) {
    const WindowPlacement p = ReadWindowSettings(*store, log);
    EXPECT_FALSE(p.position.has_value());
    // A width of 0 stands for no stored size, just as an empty position stands for no stored
    // place.
    EXPECT_EQ(p.width, 0);
    EXPECT_FALSE(p.fullscreen);
    EXPECT_TRUE(log.Lines().empty()) << "a first run has nothing to complain of";
}

// A value put there by hand or by a damaged file is left out, with one line naming it; the rest
// of the placement still counts.
TEST_F(WindowSettingsTest, AValueOfTheWrongKindOrOutOfRangeIsIgnoredWithOneLine) {
    struct Case {
        const char* key;
        SettingsStore::Value value;
        const char* line;
    };
    // Each case spoils one key, by kind or by range. 1 << 40 is 1099511627776, which does not fit
    // in 32 bits, and the message must still quote it in full.
    const Case cases[] = {
        {"windowWidth", std::string("wide"),
         "window: the setting windowWidth holds a value that is no whole number; it is ignored"},
        {"windowHeight", int64_t{100000},
         "window: the setting windowHeight holds 100000, outside 64 to 16384; it is ignored"},
        {"windowWidth", int64_t{10},
         "window: the setting windowWidth holds 10, outside 64 to 16384; it is ignored"},
        {"windowX", 3.5,
         "window: the setting windowX holds a value that is no whole number; it is ignored"},
        {"windowY", int64_t{1} << 40,
         "window: the setting windowY holds 1099511627776, outside -65535 to 65535; it is "
         "ignored"},
        {"windowFullscreen", int64_t{2},
         "window: the setting windowFullscreen holds 2, outside 0 to 1; it is ignored"},
        {"windowFullscreen", nullptr,
         "window: the setting windowFullscreen holds a value that is no whole number; it is "
         "ignored"},
    };
    for (const Case& c : cases) {
        // Every case has its own log and store, so the count of exactly one line covers this case
        // alone.
        Log caseLog;
        caseLog.SetEcho(false);
        auto settings = SettingsStore::InMemory(caseLog);
        // A complete valid placement goes in first and one key is then overwritten, so whatever is
        // lost on reading is due to that key.
        WriteWindowSettings(*settings, {SDL_Point{10, 20}, 540, 960, true});
        settings->SetValue(c.key, c.value);
        const WindowPlacement p = ReadWindowSettings(*settings, caseLog);
        ASSERT_EQ(caseLog.Lines().size(), 1u) << c.key;
        EXPECT_EQ(caseLog.Lines()[0], c.line);
        const std::string key = c.key;
        // Width and height stand or fall together, as do x and y. A bad windowWidth gives width 0
        // although the stored height is fine, while the position and the fullscreen flag are still
        // read.
        const bool sizeBad = key == "windowWidth" || key == "windowHeight";
        const bool placeBad = key == "windowX" || key == "windowY";
        EXPECT_EQ(p.width, sizeBad ? 0 : 540) << key << ": a size needs both sides";
        EXPECT_EQ(p.position.has_value(), !placeBad) << key << ": a place needs both";
        // A bad fullscreen value falls back to false; in the other cases the stored true is kept.
        EXPECT_EQ(p.fullscreen, key != "windowFullscreen") << key;
    }
}

// Headless runs are the tests' and the tools': no window, so nothing of one is read or written.
TEST(WindowSettingsRun, AHeadlessRunNeitherReadsNorWritesTheWindowKeys) {
    // Runs the game three times on one harness. The first run plants a bad width, the second would
    // complain of it in the log if it read the key, and the third shows what the second left in
    // the store.
    GameHarness h;
    h.Launch();
    h.game().settings().SetString("windowWidth", "wide");  // would be said in the log if read
    // Saved before quitting, so the planted value is in the stored settings when the next run
    // starts.
    h.game().settings().Save();
    h.Quit();
    h.Launch();
    h.Frames(2);
    for (const std::string& line : h.game().log().Lines())
        EXPECT_EQ(line.find("window:"), std::string::npos) << line;
    // The second run has to end before the keys are checked, so that anything written on the way
    // out is caught as well.
    h.Quit();
    h.Launch();
    for (const char* key : kWindowKeys) {
        // Only the key planted above may exist; any other window key would have been written by a
        // headless run.
        const bool kept = std::string(key) == "windowWidth";
        EXPECT_EQ(h.game().settings().HasKey(key), kept) << key;
    }
    EXPECT_EQ(h.game().settings().GetString("windowWidth"), "wide") << "left as it was";
}
