/*
 * Checks the arithmetic behind a desktop window: where a saved place lands on the displays now
 * present, how pointer positions become drawable pixels, and when a run of resizes counts as
 * finished. No window is opened; rectangles, sizes and times are passed in as plain values. The
 * resize timer is given its clock on each call, so the test can step through time without waiting.
 */
#include "engine/sdl/window_placement.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/sdl/resize_settle.h"

namespace {
// A laptop's screen with a taller monitor to its right; usable bounds, a panel at the top of each.
const std::vector<SDL_Rect> kTwoDisplays{{0, 32, 1920, 1048}, {1920, 0, 1440, 2560}};

// SDL_Rect is a plain C struct without an equality operator, so the four fields are compared one
// by one.
bool Same(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
}  // namespace

TEST(PlaceOnDisplays, KeepsAWindowOnAScreenAndBringsTheRestBackOntoOne) {
    struct Case {
        const char* what;
        std::optional<SDL_Point> at;
        int w, h;
        std::vector<SDL_Rect> displays;
        SDL_Rect want;
    };
    // The wanted corners come from the displays' far edges: the second ends at x = 1920 + 1440 =
    // 3360, the first at y = 32 + 1048 = 1080. A window 720 wide at x = 3000 would reach 3720, so
    // it moves left to 2640. One 1280 high is cut to 1048 and starts at y = 32, below the panel.
    const Case cases[] = {
        {"wholly on the first display: as it was",
         SDL_Point{100, 200},
         540,
         800,
         kTwoDisplays,
         {100, 200, 540, 800}},
        {"wholly on the second display: as it was",
         SDL_Point{2000, 300},
         720,
         1280,
         kTwoDisplays,
         {2000, 300, 720, 1280}},
        {"mostly on the second, over its right edge: moved in",
         SDL_Point{3000, 100},
         720,
         1280,
         kTwoDisplays,
         {3360 - 720, 100, 720, 1280}},
        {"off every display (one unplugged): onto the first",
         SDL_Point{5000, 4000},
         540,
         800,
         kTwoDisplays,
         {1920 - 540, 1080 - 800, 540, 800}},
        {"far up and left: onto the first, under its panel",
         SDL_Point{-3000, -3000},
         540,
         800,
         kTwoDisplays,
         {0, 32, 540, 800}},
        {"taller than the display it is on: shrunk to it",
         SDL_Point{100, 100},
         720,
         1280,
         kTwoDisplays,
         {100, 32, 720, 1048}},
        {"no place saved: centred on the first display",
         std::nullopt,
         540,
         800,
         kTwoDisplays,
         {(1920 - 540) / 2, 32 + (1048 - 800) / 2, 540, 800}},
        {"no display known: as asked", SDL_Point{5000, 4000}, 540, 800, {}, {5000, 4000, 540, 800}},
    };
    for (const Case& c : cases) {
        const SDL_Rect got = PlaceOnDisplays(c.at, c.w, c.h, c.displays);
        EXPECT_TRUE(Same(got, c.want))
            << c.what << ": got " << got.x << "," << got.y << " " << got.w << "x" << got.h;
    }
}

TEST(WindowToPixels, ScalesPointerPositionsToTheDrawablesPixels) {
    const Vec3 doubled = WindowToPixels({100, 250}, {360, 640}, {720, 1280});
    EXPECT_FLOAT_EQ(doubled.x, 200);
    EXPECT_FLOAT_EQ(doubled.y, 500);
    const Vec3 same = WindowToPixels({100, 250}, {720, 1280}, {720, 1280});
    EXPECT_FLOAT_EQ(same.x, 100);
    EXPECT_FLOAT_EQ(same.y, 250);
    const Vec3 fractional = WindowToPixels({3, 3}, {2, 2}, {3, 3});
    EXPECT_FLOAT_EQ(fractional.x, 4.5f) << "a 1.5 scale, as a desktop at 150 % has";
    // A window of zero size would make the scale a division by zero, so the position has to come
    // back unscaled.
    const Vec3 noWindow = WindowToPixels({7, 9}, {0, 0}, {720, 1280});
    EXPECT_FLOAT_EQ(noWindow.x, 7) << "a window of no size yet: taken as is";
}

TEST(ResizeSettle, SettlesOnlyOnceNoNewSizeHasComeForTheSettleTime) {
    ResizeSettle settle;
    EXPECT_FALSE(settle.settling(0)) << "no resize yet";
    settle.Resized(10.0);
    EXPECT_TRUE(settle.settling(10.0));
    EXPECT_TRUE(settle.settling(10.0 + ResizeSettle::kDefaultSeconds / 2));
    settle.Resized(10.15);  // the drag goes on
    // This moment is past the wait that began at 10.0 but not past the one that began at 10.15, so
    // it tells a restarted wait from one that kept running.
    EXPECT_TRUE(settle.settling(10.0 + ResizeSettle::kDefaultSeconds + 0.01))
        << "the wait starts again at each new size";
    // One millisecond past the second wait, which keeps the check off the exact boundary where
    // rounding could decide it.
    EXPECT_FALSE(settle.settling(10.151 + ResizeSettle::kDefaultSeconds));
    settle.setSettleSeconds(0);
    settle.Resized(20.0);
    EXPECT_FALSE(settle.settling(20.0)) << "no wait: every size repaints as it comes";
}
