// What the keys and a gamepad ask of the screen: the mapping, the stick's dead zone and the repeat
// of a held direction.
#include "engine/core/nav_input.h"

#include <gtest/gtest.h>

#include <string>

namespace {
constexpr float kFrame = 1.f / 60.f;

struct Mapping {
    const char* name;
    bool pad;
    NavCommands expected;
};

// All seven fields are compared, so a key that asks for something extra fails as well.
bool Same(const NavCommands& a, const NavCommands& b) {
    return a.dx == b.dx && a.dy == b.dy && a.next == b.next && a.previous == b.previous &&
           a.confirm == b.confirm && a.back == b.back && a.menu == b.menu;
}

class NavMapping : public ::testing::TestWithParam<Mapping> {};

TEST_P(NavMapping, AKeyOrButtonAsksForItsCommand) {
    const Mapping& m = GetParam();
    Input input;
    if (m.pad) {
        // The button is already up when Read runs, so the command must come from the press and not
        // from the hold.
        input.PadButtonDown(m.name);
        input.PadButtonUp(m.name);
    } else {
        input.KeyDown(m.name);
    }
    NavInput nav;
    EXPECT_TRUE(Same(nav.Read(input, kFrame), m.expected)) << m.name;
    EXPECT_TRUE(nav.keysInUse());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, NavMapping,
    ::testing::Values(
        Mapping{"Left", false, {.dx = -1}}, Mapping{"Right", false, {.dx = 1}},
        Mapping{"Up", false, {.dy = 1}}, Mapping{"Down", false, {.dy = -1}},
        Mapping{"Tab", false, {.next = true}}, Mapping{"Return", false, {.confirm = true}},
        Mapping{"Keypad Enter", false, {.confirm = true}},
        Mapping{"Space", false, {.confirm = true}},
        Mapping{"Escape", false, {.back = true, .menu = true}}, Mapping{"dpleft", true, {.dx = -1}},
        Mapping{"dpright", true, {.dx = 1}}, Mapping{"dpup", true, {.dy = 1}},
        Mapping{"dpdown", true, {.dy = -1}}, Mapping{"rightshoulder", true, {.next = true}},
        Mapping{"leftshoulder", true, {.previous = true}}, Mapping{"a", true, {.confirm = true}},
        Mapping{"b", true, {.back = true}}, Mapping{"start", true, {.menu = true}}));

// An unmapped press is not a command, so it does not switch keysInUse on either.
TEST(NavInputTest, OtherKeysAndButtonsAskNothingAndLeaveTheKeysUnused) {
    Input input;
    input.KeyDown("F11");
    input.KeyDown("1");
    input.PadButtonDown("x");
    NavInput nav;
    EXPECT_FALSE(nav.Read(input, kFrame).any());
    EXPECT_FALSE(nav.keysInUse());
}

// Steps of a direction held for `seconds`, one frame at a time.
int StepsHeld(NavInput& nav, Input& input, double seconds) {
    int steps = 0;
    // Adding 0.5 rounds to the nearest frame: 0.39 s is 23.4 and runs 23 frames, 0.51 s is 30.6
    // and runs 31.
    for (int f = 0; f < static_cast<int>(seconds * 60 + 0.5); ++f) {
        const NavCommands c = nav.Read(input, kFrame);
        steps += c.dx != 0 || c.dy != 0 ? 1 : 0;
        // Ending the frame after each Read clears the press; left in place, it would look like a
        // fresh tap on every frame.
        input.EndFrame();
    }
    return steps;
}

TEST(NavInputTest, AHeldDPadStepsAtOnceThenAfterAPauseThenSteadily) {
    Input input;
    input.PadButtonDown("dpright");
    NavInput nav;
    // Once at the press; the pause of 0.4 s; then every 0.12 s: at 0.4, 0.52, 0.64, 0.76, 0.88.
    EXPECT_EQ(StepsHeld(nav, input, 0.39), 1);
    // Both runs share one NavInput, which carries the pause over. Together they make 54 frames, or
    // 0.9 s, which takes in the step at 0.88 s and stops short of the next at 1 s.
    EXPECT_EQ(StepsHeld(nav, input, 0.51), 5);
    input.PadButtonUp("dpright");
    EXPECT_EQ(StepsHeld(nav, input, 1), 0);
}

// Every Read sees the same direction, one frame apart, which is far shorter than the repeat pause.
// Each new press must therefore step by itself, whatever the timer says.
TEST(NavInputTest, QuickTapsEachStepThoughTheDirectionNeverChanged) {
    Input input;
    NavInput nav;
    for (int tap = 0; tap < 3; ++tap) {
        input.PadButtonDown("dpdown");
        input.PadButtonUp("dpdown");
        EXPECT_EQ(nav.Read(input, kFrame).dy, -1) << "tap " << tap;
        input.EndFrame();
    }
}

struct Lean {
    float x, y;
    int dx, dy;
};

class StickLean : public ::testing::TestWithParam<Lean> {};

// The cases put the edge of the dead zone between 0.45, which does nothing, and 0.6, which moves.
// The longer axis wins, so (0.6, 0.9) goes down, and a tie as in (1, 1) goes to x. The sign of y
// is turned over, since dy is positive upwards: -0.9 gives 1.
TEST_P(StickLean, OnlyALeanPastTheDeadZoneMovesAndOnlyAlongItsMainAxis) {
    const Lean& l = GetParam();
    Input input;
    input.PadAxis("leftx", l.x);
    input.PadAxis("lefty", l.y);
    NavInput nav;
    const NavCommands c = nav.Read(input, kFrame);
    EXPECT_EQ(c.dx, l.dx);
    EXPECT_EQ(c.dy, l.dy);
}

// The stick's y grows downwards, as SDL gives it.
INSTANTIATE_TEST_SUITE_P(Leans, StickLean,
                         ::testing::Values(Lean{0.3f, 0.f, 0, 0}, Lean{0.f, -0.45f, 0, 0},
                                           Lean{0.3f, 0.3f, 0, 0}, Lean{0.8f, 0.f, 1, 0},
                                           Lean{-0.6f, 0.2f, -1, 0}, Lean{0.f, -0.9f, 0, 1},
                                           Lean{0.6f, 0.9f, 0, -1}, Lean{1.f, 1.f, 1, 0}));

TEST(NavInputTest, AHeldStickRepeatsLikeTheDPadAndStopsBackInsideTheDeadZone) {
    Input input;
    input.PadAxis("leftx", -0.9f);
    NavInput nav;
    // The same count as the d-pad over the same 54 frames: one step at once and five repeats.
    EXPECT_EQ(StepsHeld(nav, input, 0.9), 6);
    input.PadAxis("leftx", -0.2f);
    EXPECT_EQ(StepsHeld(nav, input, 1), 0);
    // Leant again: a step at once, as a fresh press.
    input.PadAxis("leftx", -0.9f);
    // Runs a single frame. A step in it shows that the return to the dead zone ended the old
    // repeat.
    EXPECT_EQ(StepsHeld(nav, input, kFrame), 1);
}

TEST(NavInputTest, APointerPressPutsTheKeysOutOfUseUntilTheNextCommand) {
    Input input;
    NavInput nav;
    input.KeyDown("Down");
    // The result is dropped, but the call is needed: Read is what brings keysInUse up to date.
    nav.Read(input, kFrame);
    input.EndFrame();
    input.PointerDown({10, 10, 0});
    nav.Read(input, kFrame);
    EXPECT_FALSE(nav.keysInUse());
    input.EndFrame();
    // A frame with neither a press nor a command leaves the state as it was.
    nav.Read(input, kFrame);
    EXPECT_FALSE(nav.keysInUse());
    input.PadButtonDown("a");
    nav.Read(input, kFrame);
    EXPECT_TRUE(nav.keysInUse());
}

TEST(NavInputTest, ConsumedInputAsksNothingTillTheFrameEnds) {
    Input input;
    input.KeyDown("Return");
    input.PadButtonDown("dpup");
    input.PadAxis("leftx", 1);
    input.Consume();
    NavInput nav;
    EXPECT_FALSE(nav.Read(input, kFrame).any());
    input.EndFrame();
    // The button is still held and the stick still leant once the frame is over.
    const NavCommands c = nav.Read(input, kFrame);
    // The stick leans only along x, so this step comes from the d-pad. It is given although the
    // press itself fell in the consumed frame, because the direction is new to this NavInput.
    EXPECT_EQ(c.dy, 1);
}
}  // namespace
