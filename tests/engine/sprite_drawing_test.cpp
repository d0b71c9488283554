// Sprites and labels as they reach the screen: place, size, tint, turn, and the nodes that draw
// them.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "engine/core/world.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/font_cache.h"
#include "engine/gfx/pixmap.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/sprite_view.h"
#include "engine/gfx/text_label.h"
#include "tests/engine/soft_screen.h"

namespace {
constexpr Color kBlack{0, 0, 0, 1};
// Two steps of an 8-bit channel, for rounding in the renderer: half of 255 is not a whole number,
// so a half-blended colour cannot be exact.
constexpr float kTolerance = 2.f / 255.f;

// A 2 x 1 unit sprite, red on its left half and blue on its right.
SpriteRef RedBlue(int& paints) {
    // The painter keeps a reference to the caller's counter, which has to outlive the sprite. It
    // splits whatever width it is given, so the colours meet in the middle at any painted size.
    return std::make_shared<Sprite>("red-blue", 2.f, 1.f, [&paints](Pixmap& p) {
        ++paints;
        const float half = static_cast<float>(p.width()) / 2;
        p.RoundedRect(0, 0, half, static_cast<float>(p.height()), 0, {1, 0, 0, 1});
        p.RoundedRect(half, 0, half, static_cast<float>(p.height()), 0, {0, 0, 1, 1});
    });
}

// A 64 x 64 screen showing 8 x 8 world units: 8 pixels a unit, the origin at pixel (32, 32).
class SpriteDrawingTest : public ::testing::Test {
protected:
    SpriteDrawingTest() {
        const Camera camera = screen.CameraOver(4);
        // Tests that call DrawSprite directly rely on the canvas camera, those that call
        // world.Draw on the world's. Giving both the same camera makes one pixel mapping hold for
        // the whole fixture.
        canvas.setCamera(camera);
        world.camera() = camera;
        canvas.Clear(kBlack);
    }

    // Compares red, green and blue only; the alpha of the expected colour is ignored.
    void ExpectPixel(int x, int y, Color c, const char* what) {
        const Color p = screen.Pixel(x, y);
        EXPECT_NEAR(p.r, c.r, kTolerance) << what << " at " << x << "," << y;
        EXPECT_NEAR(p.g, c.g, kTolerance) << what << " at " << x << "," << y;
        EXPECT_NEAR(p.b, c.b, kTolerance) << what << " at " << x << "," << y;
    }

    SoftScreen screen{64, 64};
    FontCache fonts{TESSARO_CONTENT_DIR "/fonts"};
    Canvas canvas{screen.renderer(), fonts};
    World world;
    // Declared before `sprite`, whose painter writes to it, so it is initialised first and
    // outlives the fixture's own reference to the sprite.
    int paints = 0;
    SpriteRef sprite = RedBlue(paints);
};
}  // namespace

TEST_F(SpriteDrawingTest, ASpriteCoversItsWorldSizeAroundItsCentre) {
    // World y points up and pixel y down: (1, 1) lands at (32 + 8, 32 - 8) = (40, 24). The sprite
    // covers columns 32 to 47 and rows 20 to 27, and the checks sit on either side of those edges.
    canvas.DrawSprite(*sprite, {1, 1, 0}, {1, 1, 1}, {1, 1, 1, 1});
    // 16 x 8 pixels around (40, 24).
    ExpectPixel(32, 20, {1, 0, 0, 1}, "top-left corner");
    ExpectPixel(47, 27, {0, 0, 1, 1}, "bottom-right corner");
    ExpectPixel(31, 24, kBlack, "left of it");
    ExpectPixel(48, 24, kBlack, "right of it");
    ExpectPixel(40, 19, kBlack, "above it");
    ExpectPixel(40, 28, kBlack, "below it");
    EXPECT_EQ(paints, 1);
}

TEST_F(SpriteDrawingTest, ATextureStandingInForAnotherSizeIsStretchedToIt) {
    // This draw leaves a 16 x 8 texture in the cache, and clearing the canvas wipes the pixels but
    // keeps the texture. The next draw wants 24 x 12, one and a half times as much and asked for
    // once, so the small texture is stretched; it must still fill columns 20 to 43 and rows 26 to
    // 37.
    canvas.DrawSprite(*sprite, {0, 2, 0}, {1, 1, 1}, {1, 1, 1, 1});
    canvas.Clear(kBlack);
    canvas.DrawSprite(*sprite, {0, 0, 0}, {1.5f, 1.5f, 1}, {1, 1, 1, 1});
    EXPECT_EQ(paints, 1) << "drawn from the first texture";
    // 24 x 12 pixels around (32, 32).
    ExpectPixel(20, 26, {1, 0, 0, 1}, "top-left corner");
    ExpectPixel(43, 37, {0, 0, 1, 1}, "bottom-right corner");
    ExpectPixel(19, 32, kBlack, "left of it");
    ExpectPixel(44, 32, kBlack, "right of it");
}

TEST_F(SpriteDrawingTest, TintMultipliesColourAndAlpha) {
    // Half alpha over black leaves half the red. The second draw is 2 units lower, 16 pixels down,
    // so that the first does not show through.
    canvas.DrawSprite(*sprite, {0, 0, 0}, {1, 1, 1}, {1, 1, 1, 0.5f});
    ExpectPixel(26, 32, {0.5f, 0, 0, 1}, "half seen");
    canvas.DrawSprite(*sprite, {0, -2, 0}, {1, 1, 1}, {0, 1, 1, 1});
    ExpectPixel(26, 48, kBlack, "red through a tint without red");
    ExpectPixel(38, 48, {0, 0, 1, 1}, "blue kept");
}

TEST_F(SpriteDrawingTest, TurningAndNegativeScalesMoveTheHalves) {
    // Centred on pixel (16, 32), the turned sprite is 8 wide and 16 tall: columns 12 to 19, rows
    // 24 to 39. Column 10 would be covered if it lay flat.
    canvas.DrawSprite(*sprite, {-2, 0, 0}, {1, 1, 1}, {1, 1, 1, 1}, 90);
    // Turned a quarter counter-clockwise, the left (red) half ends at the bottom.
    ExpectPixel(16, 37, {1, 0, 0, 1}, "turned, bottom");
    ExpectPixel(16, 26, {0, 0, 1, 1}, "turned, top");
    ExpectPixel(10, 32, kBlack, "turned, no longer wide");

    // A negative x scale swaps the halves without moving the centre: columns 40 to 55 are still
    // covered, now with blue first. The size looked up in the cache is the same 16 x 8 as for the
    // turned one.
    canvas.DrawSprite(*sprite, {2, 0, 0}, {-1, 1, 1}, {1, 1, 1, 1});
    ExpectPixel(42, 32, {0, 0, 1, 1}, "mirrored, left");
    ExpectPixel(54, 32, {1, 0, 0, 1}, "mirrored, right");
    EXPECT_EQ(paints, 1) << "turning and mirroring reuse the texture";
}

// A zero scale and a zero alpha each end the draw before the cache is asked for a texture, so a
// hidden sprite costs no painting.
TEST_F(SpriteDrawingTest, ANothingSizedOrInvisibleSpriteIsNotEvenPainted) {
    canvas.DrawSprite(*sprite, {0, 0, 0}, {0, 0, 1}, {1, 1, 1, 1});
    canvas.DrawSprite(*sprite, {0, 0, 0}, {1, 1, 1}, {1, 1, 1, 0});
    EXPECT_EQ(paints, 0);
    ExpectPixel(32, 32, kBlack, "nothing drawn");
}

TEST_F(SpriteDrawingTest, SpriteViewDrawsAtItsWorldPlaceAndScaleUnlessSwitchedOff) {
    Node& parent = world.screenRoot().AddChild<Node>("parent");
    parent.setLocalPosition({1, 0, 0});
    parent.setLocalScale({0.5f, 0.5f, 1});
    auto& view = parent.AddChild<SpriteView>("view", sprite);
    // The parent's half scale shrinks the offset as well as the sprite: (1, 0) + 0.5 * (2, 2) =
    // (2, 1).
    view.setLocalPosition({2, 2, 0});  // (2, 1) in the world: pixel (48, 24), 8 x 4 pixels
    world.Draw(canvas);
    ExpectPixel(44, 22, {1, 0, 0, 1}, "left half");
    ExpectPixel(51, 25, {0, 0, 1, 1}, "right half");
    ExpectPixel(43, 24, kBlack, "outside the half size");

    struct Off {
        const char* why;
        void (*apply)(SpriteView&);
    };
    const Off offs[] = {
        {"disabled", [](SpriteView& v) { v.enabled = false; }},
        {"transparent", [](SpriteView& v) { v.color.a = 0; }},
        {"no sprite", [](SpriteView& v) { v.sprite = nullptr; }},
    };
    for (const Off& off : offs) {
        // Each of these gets a fresh sprite that counts into the same `paints`, so drawing any of
        // them would have to paint and would raise the count. They sit at the origin, pixel (32,
        // 32), which the first view does not cover.
        auto& other = world.screenRoot().AddChild<SpriteView>(off.why, RedBlue(paints));
        off.apply(other);
    }
    // Taken after the first view has been drawn, whose texture is cached by now. That view is
    // drawn again below without adding to the count.
    const int before = paints;
    canvas.Clear(kBlack);
    world.Draw(canvas);
    EXPECT_EQ(paints, before) << "none of the switched-off views painted";
    ExpectPixel(32, 32, kBlack, "and none drew");
}

TEST_F(SpriteDrawingTest, TextLabelScalesItsHeightWithItsNode) {
    // Counts the pixels whose green is above one half, which measures the area of a green label on
    // black without depending on the shapes of the glyphs.
    auto lit = [this] {
        int count = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) count += screen.Pixel(x, y).g > 0.5f ? 1 : 0;
        }
        return count;
    };
    auto& label = world.screenRoot().AddChild<TextLabel>("label", 1.f);
    label.text = "88";
    label.color = {0, 1, 0, 1};
    world.Draw(canvas);
    const int small = lit();
    ASSERT_GT(small, 0) << "the label drew";

    canvas.Clear(kBlack);
    label.setLocalScale({1, 2, 1});
    world.Draw(canvas);
    // Stretching the glyphs upward alone would light about twice as many pixels. More than that
    // means they grew wider too, although only the y scale changed: the height sets the size of
    // the text.
    EXPECT_GT(lit(), 2 * small) << "twice as tall";

    canvas.Clear(kBlack);
    label.enabled = false;
    world.Draw(canvas);
    EXPECT_EQ(lit(), 0);
}

// Both ways of drawing are tried, straight on the canvas and through a node in a world. Neither
// may reach the painter when there is no renderer.
TEST(SpriteDrawingWithoutRenderer, IsANoOp) {
    int paints = 0;
    const SpriteRef sprite = RedBlue(paints);
    FontCache fonts{TESSARO_CONTENT_DIR "/fonts"};
    Canvas canvas(nullptr, fonts);
    canvas.DrawSprite(*sprite, {0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1}, 30);
    World world;
    world.screenRoot().AddChild<SpriteView>("view", sprite);
    world.Draw(canvas);
    EXPECT_EQ(paints, 0);
}

// A full-screen background is copied, not blended: whatever its painter left see-through replaces
// the screen beneath rather than mixing with it.
TEST_F(SpriteDrawingTest, AnOpaqueSpriteIsCopiedWithoutBlending) {
    canvas.Clear({1, 0, 0, 1});
    // Both sprites share this painter and differ only in their fill. Each is 4 x 8 units, half the
    // screen, so they lie side by side over the red.
    auto halfBlue = [](Pixmap& p) { p.Fill({0, 0, 1, 0.5f}); };
    const Sprite blended("blended", 4, 8, halfBlue);
    const Sprite opaque("opaque", 4, 8, halfBlue, Sprite::Fill::Opaque);
    canvas.DrawSprite(blended, {-2, 0, 0}, {1, 1, 1}, {1, 1, 1, 1});
    canvas.DrawSprite(opaque, {2, 0, 0}, {1, 1, 1}, {1, 1, 1, 1});
    // Blending mixes half the blue with half the red. The copy drops the alpha of 0.5 and leaves
    // full blue, with nothing of the red.
    ExpectPixel(16, 32, {0.5f, 0, 0.5f, 1}, "blended over the red");
    ExpectPixel(48, 32, {0, 0, 1, 1}, "copied over it");
}

TEST_F(SpriteDrawingTest, ASquareCorneredRectCoversItsAreaShadedTopToBottomAndBlends) {
    // 4 x 4 units around (0, 0): pixels 16 to 47 each way, each row the colour at its middle.
    canvas.RoundedRect({0, 0, 0}, 4, 4, 0, {1, 0, 0, 1}, {0, 0, 1, 1});
    auto row = [](int r) {
        // Each of the 32 rows is shaded at its middle, hence the half: row 0 has t = 0.5 / 32,
        // about 0.016, and row 31 about 0.984, so neither end is quite pure red or blue. Pixel row
        // 32 is row 16 of the rectangle, since that starts at pixel 16.
        const float t = (static_cast<float>(r) + 0.5f) / 32;
        return Color{1 - t, 0, t, 1};
    };
    ExpectPixel(32, 16, row(0), "the top row");
    ExpectPixel(32, 47, row(31), "the bottom row");
    ExpectPixel(16, 32, row(16), "the left edge");
    for (auto [x, y] : {std::pair{15, 32}, {48, 32}, {32, 15}, {32, 48}}) {
        ExpectPixel(x, y, kBlack, "outside");
    }
    // 8 x 8 units fill the screen. Pixel (2, 2) lies outside the first rectangle, so there the
    // half-clear white mixes with plain black.
    canvas.RoundedRect({0, 0, 0}, 8, 8, 0, {1, 1, 1, 0.5f});
    ExpectPixel(2, 2, {0.5f, 0.5f, 0.5f, 1}, "half-clear white over black");
}
