// The focus ring as it reaches the screen: round the area it rings, whole all the way round, the
// area itself left as it is, and nothing while the area is hidden.
#include "engine/gfx/focus_ring.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/font_cache.h"
#include "tests/engine/soft_screen.h"

namespace {
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kBand{1, 0.8f, 0.2f, 1};
constexpr Color kEdge{0, 0, 1, 1};

bool IsBlack(Color c) {
    return c.r < 0.01f && c.g < 0.01f && c.b < 0.01f;
}

// A 200 x 200 screen showing 10 x 10 world units: 20 pixels a unit, the origin in the middle.
class FocusRingTest : public ::testing::Test {
protected:
    FocusRingTest() {
        world.camera() = screen.CameraOver(5);
        button.setLocalPosition({0.5f, 0, 0});
        ring.Around(&area);
    }

    void Draw() {
        canvas.Clear(kBlack);
        world.Draw(canvas);
    }

    SoftScreen screen{200, 200};
    FontCache fonts{TESSARO_CONTENT_DIR "/fonts"};
    Canvas canvas{screen.renderer(), fonts};
    World world;
    Node& button = world.screenRoot().AddChild<Node>("Button");
    // 4 x 2 units round (0.5, 0): pixels 70 to 150 across, 80 to 120 down.
    HitArea& area = button.AddChild<HitArea>("Area", 2.f, 1.f, [] {});
    FocusRing& ring = world.screenRoot().AddChild<FocusRing>(kBand, kEdge);
};

TEST_F(FocusRingTest, TheRingGoesAllRoundTheAreaAndLeavesItsInsideAlone) {
    Draw();
    EXPECT_TRUE(IsBlack(screen.Pixel(110, 100))) << "the area's middle";
    EXPECT_TRUE(IsBlack(screen.Pixel(72, 100))) << "just inside its left edge";
    EXPECT_TRUE(IsBlack(screen.Pixel(30, 100))) << "well outside it";
    // The band lies a few pixels out from the area's edge, all the way along each straight side:
    // no notch where the pieces it is drawn from meet.
    for (int x = 80; x <= 140; ++x) {
        EXPECT_FALSE(IsBlack(screen.Pixel(x, 77))) << "above, at x " << x;
        EXPECT_FALSE(IsBlack(screen.Pixel(x, 123))) << "below, at x " << x;
    }
    for (int y = 90; y <= 110; ++y) {
        EXPECT_FALSE(IsBlack(screen.Pixel(67, y))) << "left, at y " << y;
        EXPECT_FALSE(IsBlack(screen.Pixel(153, y))) << "right, at y " << y;
    }
}

TEST_F(FocusRingTest, TheRingFollowsTheAreaAndDrawsNothingWhileItIsHidden) {
    button.setLocalPosition({-2, 3, 0});
    Draw();
    EXPECT_TRUE(IsBlack(screen.Pixel(153, 100))) << "where it was";
    EXPECT_FALSE(IsBlack(screen.Pixel(18, 40))) << "left of where it went";
    button.SetActive(false);
    Draw();
    EXPECT_TRUE(IsBlack(screen.Pixel(18, 40)));
    ring.Around(nullptr);
    button.SetActive(true);
    Draw();
    EXPECT_TRUE(IsBlack(screen.Pixel(18, 40)));
}

TEST_F(FocusRingTest, ARingRoundARectangleDrawsRoundThatRectangle) {
    ring.Around(Vec3{0, 0, 0}, 1.f, 1.f);
    Draw();
    EXPECT_TRUE(IsBlack(screen.Pixel(100, 100)));
    EXPECT_FALSE(IsBlack(screen.Pixel(100, 77))) << "above it";
    EXPECT_EQ(ring.area(), nullptr);
}
}  // namespace
