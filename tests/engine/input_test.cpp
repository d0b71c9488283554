// The gamepad's side of the input: taps, holds and axes as the frame loop or a script feeds them.
#include "engine/core/input.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// The release ends the hold but not the press, which lasts until EndFrame, so code that reads once
// a frame still sees a quick tap.
TEST(InputTest, APadTapBeforeAFrameReadsPressedButNotHeld) {
    Input input;
    input.PadButtonDown("a");
    input.PadButtonUp("a");
    EXPECT_TRUE(input.GetPadButtonDown("a"));
    EXPECT_FALSE(input.GetPadButton("a"));
    input.EndFrame();
    EXPECT_FALSE(input.GetPadButtonDown("a"));
}

TEST(InputTest, AHeldPadButtonStaysHeldAcrossFramesUntilLetGo) {
    Input input;
    input.PadButtonDown("dpup");
    input.EndFrame();
    EXPECT_FALSE(input.GetPadButtonDown("dpup"));
    EXPECT_TRUE(input.GetPadButton("dpup"));
    input.PadButtonUp("dpup");
    EXPECT_FALSE(input.GetPadButton("dpup"));
    // A button that was never fed reads as up.
    EXPECT_FALSE(input.GetPadButton("b"));
}

TEST(InputTest, AnAxisKeepsItsValueWithinItsEndsAndANonNumberReadsCentred) {
    Input input;
    EXPECT_EQ(input.padAxis("leftx"), 0.f);
    input.PadAxis("leftx", 0.25f);
    input.EndFrame();
    EXPECT_EQ(input.padAxis("leftx"), 0.25f);
    input.PadAxis("leftx", 3.f);
    EXPECT_EQ(input.padAxis("leftx"), 1.f);
    input.PadAxis("lefty", -7.f);
    EXPECT_EQ(input.padAxis("lefty"), -1.f);
    // The axis stood at -1, so reading 0 shows that the non-number replaced the old value and was
    // not merely ignored.
    input.PadAxis("lefty", std::nanf(""));
    EXPECT_EQ(input.padAxis("lefty"), 0.f);
}

// Consuming hides the state without clearing it: after EndFrame the held button and the leant axis
// read again with no new event.
TEST(InputTest, ConsumingHidesKeysAndPadsForTheRestOfTheFrameOnly) {
    Input input;
    input.KeyDown("Escape");
    input.PadButtonDown("b");
    input.PadAxis("leftx", -1);
    input.Consume();
    EXPECT_FALSE(input.GetKeyDown("Escape"));
    EXPECT_FALSE(input.GetPadButtonDown("b"));
    EXPECT_FALSE(input.GetPadButton("b"));
    EXPECT_EQ(input.padAxis("leftx"), 0.f);
    input.EndFrame();
    EXPECT_TRUE(input.GetPadButton("b"));
    EXPECT_EQ(input.padAxis("leftx"), -1.f);
}
}  // namespace
