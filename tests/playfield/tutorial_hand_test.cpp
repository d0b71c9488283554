#include "tutorial/tutorial_hand.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/world.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;
constexpr Vec3 kSlot{-3, -6, 0};
constexpr Vec3 kCell{1.5f, 2.5f, 0};

SpriteRef Picture(const char* name) {
    return std::make_shared<Sprite>(name, 1.f, 1.f, [](Pixmap&) {});
}

// What the hand shows at the end of one frame.
struct Pose {
    Vec3 position;
    bool pressing;
};

struct TutorialHandTest : ::testing::Test {
    World world;
    TutorialHand& hand = world.screenRoot().AddChild<TutorialHand>();

    TutorialHandTest() {
        hand.sprClick = Picture("click");
        hand.sprRelease = Picture("release");
        // Moves are started from inside a frame, where the frame time is known.
        world.Step(kFrame);
    }

    Pose Now() const { return {hand.position(), hand.render->sprite == hand.sprClick}; }

    std::vector<Pose> Frames(int n) {
        std::vector<Pose> poses;
        for (int i = 0; i < n; ++i) {
            world.Step(kFrame);
            poses.push_back(Now());
        }
        return poses;
    }
};
}  // namespace

// Sixty frame times of 1/60 s add up to just under 1 in float, so the drag takes 61 frames
// (the last one just short of the cell); the hold is 30 frames and the way back 30.
constexpr int kReleaseFrame = 91;
constexpr int kCycleFrames = 121;

TEST_F(TutorialHandTest, PressesDragsHoldsAndLiftsInAboutTwoSeconds) {
    hand.Move(kSlot, kCell);
    // pose[f]: the hand at the end of frame f after the move; pose[0] as the move left it.
    std::vector<Pose> pose{Now()};
    for (const Pose& p : Frames(2 * kCycleFrames)) pose.push_back(p);
    EXPECT_EQ(pose[0].position, kSlot);

    const float dragStep = (kCell.x - kSlot.x) / 60;
    for (int f = 1; f < kReleaseFrame; ++f) {
        SCOPED_TRACE(f);
        const Pose& p = pose[static_cast<size_t>(f)];
        EXPECT_TRUE(p.pressing);
        EXPECT_LT(p.position.x, kCell.x);
        const float moved = p.position.x - pose[static_cast<size_t>(f) - 1].position.x;
        EXPECT_NEAR(moved, f <= 60 ? dragStep : 0, 1e-4f);
    }
    EXPECT_NEAR(pose[60].position.x, kCell.x, dragStep / 100);

    EXPECT_FALSE(pose[kReleaseFrame].pressing);
    EXPECT_EQ(pose[kReleaseFrame].position, kCell);
    for (int f = kReleaseFrame + 1; f < kCycleFrames; ++f) {
        SCOPED_TRACE(f);
        const Pose& p = pose[static_cast<size_t>(f)];
        EXPECT_FALSE(p.pressing);
        const float moved = pose[static_cast<size_t>(f) - 1].position.x - p.position.x;
        EXPECT_NEAR(moved, 2 * dragStep, 1e-4f);
    }

    // The next cycle starts exactly on the slot, closing the gap the way back left.
    EXPECT_TRUE(pose[kCycleFrames].pressing);
    EXPECT_EQ(pose[kCycleFrames].position, kSlot);
    EXPECT_TRUE(pose[kCycleFrames + kReleaseFrame - 1].pressing);
    EXPECT_FALSE(pose[kCycleFrames + kReleaseFrame].pressing);
}

TEST_F(TutorialHandTest, HidingEndsTheCycleAndANewMoveStartsAfresh) {
    hand.Move(kSlot, kCell);
    Frames(100);
    ASSERT_FALSE(Now().pressing);
    hand.SetActive(false);
    const Vec3 left = Now().position;
    Frames(5);
    EXPECT_EQ(Now().position, left);
    EXPECT_EQ(world.scheduler().RunningCount(), 0u);

    const Vec3 otherSlot{3, -6, 0};
    hand.SetActive(true);
    hand.Move(otherSlot, kCell);
    EXPECT_EQ(Now().position, otherSlot);
    EXPECT_TRUE(Now().pressing);
    Frames(30);
    EXPECT_NEAR(Now().position.x, otherSlot.x + (kCell.x - otherSlot.x) / 2, 1e-3f);
    EXPECT_EQ(world.scheduler().RunningCount(), 1u);
}

TEST_F(TutorialHandTest, AHiddenHandDoesNotMove) {
    hand.SetActive(false);
    hand.Move(kSlot, kCell);
    Frames(3);
    EXPECT_EQ(world.scheduler().RunningCount(), 0u);
    EXPECT_EQ(Now().position, Vec3{});
}

TEST_F(TutorialHandTest, KeepsItsCycleWhileItsViewIsSwitchedOff) {
    hand.Move(kSlot, kCell);
    hand.render->enabled = false;
    Frames(30);
    EXPECT_FALSE(hand.render->enabled);
    EXPECT_NEAR(Now().position.x, kSlot.x + (kCell.x - kSlot.x) / 2, 1e-3f);
}
