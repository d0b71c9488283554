// The gamepad's own side: the stick's dead zone and repeat, and a script playing the pad.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "playfield/gameplay_control.h"
#include "tests/app/key_play.h"
#include "tests/support/game_harness.h"

namespace {
using namespace shipped;
using namespace key_play;

// The light lean is given half a second to act, longer than the 0.4 s pause, so a repeat without a
// first step would show too.
TEST(GamepadTest, ALeaningStickMovesTheHeldPieceAtOnceThenAfterAPauseAndALightLeanNotAtAll) {
    GameHarness h;
    h.PlayFrom({.ids = {kSingle, kSingle, kSingle}});
    h.Pad("dpright");
    h.Pad("a");
    ASSERT_EQ(Keys(h)["cell"], ordered_json({3, 3}));
    h.Stick(0.3f, 0);
    h.Frames(30);
    EXPECT_EQ(Keys(h)["cell"], ordered_json({3, 3})) << "inside the dead zone";
    // Up, as SDL's y grows downwards: a step at once, the next at 0.4 s, then every 0.12 s.
    h.Stick(0, -1);
    h.Frames(1);
    EXPECT_EQ(Keys(h)["cell"], ordered_json({3, 2}));
    // With the frame before, these make 24 frames, 0.4 s at 60 a second, and the second step is
    // not due until after them. The two frames that follow bring it.
    h.Frames(23);
    EXPECT_EQ(Keys(h)["cell"], ordered_json({3, 2}));
    h.Frames(2);
    EXPECT_EQ(Keys(h)["cell"], ordered_json({3, 1}));
    h.Frames(8);
    EXPECT_EQ(Keys(h)["cell"], ordered_json({3, 0}));
    // Half a second more of the same lean leaves time for about four repeats, and the row stays 0.
    h.Frames(30);
    EXPECT_EQ(Keys(h)["cell"], ordered_json({3, 0})) << "the board's edge holds it";
    h.Stick(0, 0);
    h.Pad("b");
    h.Wait(0.3);
    EXPECT_TRUE(Keys(h)["held"].is_null());
    EXPECT_TRUE(Play().listStartBlock[0]->activeSelf());
}

TEST(GamepadTest, AScriptPlaysThePadThroughItsButtonsHoldsAndStick) {
    GameHarness h;
    h.Plant({.ids = {kSingle, kSingle, kSingle}});
    const std::filesystem::path script = h.dataDir().path() / "pad.txt";
    const std::filesystem::path dump = h.dataDir().path() / "out.json";
    // The unnamed stream closes at the end of this statement, so the whole script is on disk
    // before the other process reads it. A button's name alone is a tap; "down" and "up" hold it
    // over the frames between.
    std::ofstream(script) << "wait 3.5\n"
                             "pad dpright\nframes 1\npad A\nframes 1\n"
                             "stick 1 0\nframes 1\nstick 0 0\n"
                             "pad dpdown down\nframes 30\npad dpdown up\nframes 1\n"
                             "dump "
                          << dump.string() << "\n";
    const CommandResult run =
        RunTessaro({"--headless", "--seed", "1", "--ads", "silent", "--data-dir",
                    h.dataDir().path().string(), "--script", script.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const ordered_json keys = ordered_json::parse(std::ifstream(dump))["keys"];
    // From (3, 3) the stick gives (4, 3) and the held button (4, 4), then (4, 5). A third step
    // down would need 0.52 s, and the hold lasts 30 frames, 0.5 s.
    EXPECT_EQ(keys["held"], 0);
    // Right once; down at the press and again at 0.4 s.
    EXPECT_EQ(keys["cell"], ordered_json({4, 5}));
}
}  // namespace
