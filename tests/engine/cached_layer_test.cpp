/*
 * Checks that a CachedLayer paints its subtree into a texture once and then shows that picture
 * until something it depends on changes. The test nodes count their own draws, which tells a
 * repaint from a copy, while SoftScreen gives back pixels to compare with the same nodes drawn
 * directly. Repaints come from MarkDirty, from a changed view, or from changed values in
 * DescribeContent. While the canvas is settling, a changed view alone is put off, and the old
 * picture is placed to fit the new camera instead.
 */
#include "engine/gfx/cached_layer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/font_cache.h"
#include "engine/gfx/pixmap.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/sprite_view.h"
#include "tests/engine/soft_screen.h"

namespace {
constexpr Color kBackground = Color::Hex(0x2040a0);
// Half-transparent, light and round-cornered: where drawing through a texture can go wrong.
constexpr Color kSquare{1, 0.9f, 0.5f, 0.5f};

// Draws a soft-edged square where it stands, counting its draws.
class Square : public Node {
public:
    explicit Square(int& draws) : Node("square"), draws_(draws) {}

protected:
    void Draw(Canvas& canvas) override {
        ++draws_;
        canvas.RoundedRect(position(), 2.3f, 2.3f, 0.6f, kSquare);
    }

private:
    int& draws_;
};

// Clears the screen, so the layer is drawn over something.
class Backdrop : public Node {
protected:
    void Draw(Canvas& canvas) override { canvas.Clear(kBackground); }
};

class CachedLayerTest : public ::testing::Test {
protected:
    CachedLayerTest() {
        world.camera().pixelWidth = 64;
        world.camera().pixelHeight = 64;
        // The view is 2 * 4 = 8 units high on 64 pixels, 8 pixels a unit, so the square at (-1, 1)
        // is centred on pixel (24, 24).
        world.camera().orthographicSize = 4;
        // It stands outside the layer, so the screen is cleared in each frame, also when the layer
        // only copies its picture.
        world.screenRoot().AddChild<Backdrop>().setSortingOrder(-1);
        layer.AddChild<Square>(draws).setLocalPosition({-1, 1, 0});
        layer.AddChild<Square>(draws).setLocalPosition({1.5f, -1, 0});
    }

    // The number of times the squares were drawn in one more frame.
    int DrawsInAFrame() {
        const int before = draws;
        world.Draw(canvas);
        return draws - before;
    }

    // The order matters: canvas is built from screen and fonts, and layer from world. Members go
    // in reverse, so the world and the texture its layer holds are released while the renderer
    // still exists.
    SoftScreen screen{64, 64};
    FontCache fonts{TESSARO_CONTENT_DIR "/fonts"};
    Canvas canvas{screen.renderer(), fonts};
    World world;
    CachedLayer& layer = world.screenRoot().AddChild<CachedLayer>("layer");
    int draws = 0;
};
}  // namespace

TEST_F(CachedLayerTest, DrawsItsSubtreeOnceAndThenOnlyItsPicture) {
    EXPECT_EQ(DrawsInAFrame(), 2);
    EXPECT_EQ(DrawsInAFrame(), 0);
    EXPECT_EQ(DrawsInAFrame(), 0);
    // The square is half-transparent: red is 0.5 * 1 + 0.5 * 0.125 = 0.56 over the background,
    // which alone has 0.125.
    const Color shown = screen.Pixel(24, 24);
    EXPECT_GT(shown.r, 0.5f) << "the picture is on the screen without the squares drawing";
}

TEST_F(CachedLayerTest, DrawsItsSubtreeAgainOnlyWhenMarkedOrWhenTheViewChanges) {
    struct Change {
        const char* what;
        void (*apply)(World&, CachedLayer&);
    };
    const Change changes[] = {
        {"marked dirty", [](World&, CachedLayer& l) { l.MarkDirty(); }},
        {"screen width", [](World& w, CachedLayer&) { w.camera().pixelWidth = 48; }},
        {"screen height", [](World& w, CachedLayer&) { w.camera().pixelHeight = 40; }},
        {"zoom", [](World& w, CachedLayer&) { w.camera().orthographicSize = 5; }},
        {"camera moved",
         [](World& w, CachedLayer&) {
             w.camera().position = {0.5f, 0, 0};
         }},
        {"layer moved",
         [](World&, CachedLayer& l) {
             l.setLocalPosition({0, 0.25f, 0});
         }},
        {"layer scaled",
         [](World&, CachedLayer& l) {
             l.setLocalScale({0.9f, 0.9f, 1});
         }},
    };
    ASSERT_EQ(DrawsInAFrame(), 2);
    // The changes pile up and none is undone, so each must bring its redraw starting from the
    // picture the one before it left.
    for (const Change& c : changes) {
        c.apply(world, layer);
        EXPECT_EQ(DrawsInAFrame(), 2) << c.what;
        EXPECT_EQ(DrawsInAFrame(), 0) << c.what << ", a frame later";
    }
}

// Drawing through a cleared texture multiplies soft edges' colour by alpha twice unless undone.
TEST_F(CachedLayerTest, LooksTheSameAsDrawingTheSubtreeDirectly) {
    // The first frame paints the picture and the second only copies it, so the pixels read below
    // are the kept ones. They must be saved before the direct world draws on the same screen.
    world.Draw(canvas);
    world.Draw(canvas);
    std::vector<Color> cached;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) cached.push_back(screen.Pixel(x, y));
    }
    World direct;
    direct.camera() = world.camera();
    direct.screenRoot().AddChild<Backdrop>();
    int directDraws = 0;
    direct.screenRoot().AddChild<Square>(directDraws).setLocalPosition({-1, 1, 0});
    direct.screenRoot().AddChild<Square>(directDraws).setLocalPosition({1.5f, -1, 0});
    direct.Draw(canvas);
    int covered = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const Color want = screen.Pixel(x, y), got = cached[static_cast<size_t>(y * 64 + x)];
            const float tolerance = 3.f / 255.f;
            ASSERT_NEAR(got.r, want.r, tolerance) << x << "," << y;
            ASSERT_NEAR(got.g, want.g, tolerance) << x << "," << y;
            ASSERT_NEAR(got.b, want.b, tolerance) << x << "," << y;
            // Counts pixels where a square shows, so that two empty pictures cannot pass as equal.
            if (want.r > kBackground.r + 0.05f) ++covered;
        }
    }
    EXPECT_GT(covered, 300) << "the comparison covered the squares";
}

TEST_F(CachedLayerTest, HiddenChildrenStayOutOfThePicture) {
    layer.children().front()->SetActive(false);
    EXPECT_EQ(DrawsInAFrame(), 1);
    layer.SetActive(false);
    // Marked so that a repaint is due, which the layer must not carry out while hidden.
    layer.MarkDirty();
    EXPECT_EQ(DrawsInAFrame(), 0) << "a hidden layer draws nothing";
}

TEST(CachedLayerWithoutRenderer, DrawsItsSubtreeDirectlyEveryFrame) {
    FontCache fonts{TESSARO_CONTENT_DIR "/fonts"};
    // Without a renderer there is no texture to keep a picture in, so each of the two frames draws
    // the one square.
    Canvas canvas(nullptr, fonts);
    World world;
    int draws = 0;
    world.screenRoot().AddChild<CachedLayer>().AddChild<Square>(draws);
    world.Draw(canvas);
    world.Draw(canvas);
    EXPECT_EQ(draws, 2);
}

TEST_F(CachedLayerTest, KeepsNoStandInForASpriteDrawnAtANewSize) {
    std::vector<int> widths;
    const SpriteRef dot = std::make_shared<Sprite>("dot", 1.f, 1.f, [&widths](Pixmap& p) {
        widths.push_back(p.width());
        p.Fill({1, 1, 1, 1});
    });
    layer.AddChild<SpriteView>("dot", dot);
    world.Draw(canvas);
    world.camera().orthographicSize = 3;  // 8 pixels a unit become 10.7, near enough to stand in
    world.Draw(canvas);
    EXPECT_EQ(widths, (std::vector<int>{8, 10})) << "painted again for the kept picture";
    EXPECT_FALSE(canvas.exactSprites()) << "the canvas is left as it was";
}

namespace {
// A layer whose picture depends on a colour its square is drawn in, as the board's cells' tints.
class TintedLayer : public CachedLayer {
public:
    Color tint{0.2f, 0.6f, 0.4f, 1};

protected:
    // The test sets tint without marking the layer dirty, so the values added here are how it
    // notices. A value the children draw with but that is not added here would leave the old
    // picture on the screen.
    void DescribeContent(Content& content) const override { content.Add(tint); }
};

class TintedSquare : public Node {
public:
    TintedSquare(const TintedLayer& layer, int& draws)
        : Node("tinted"), layer_(layer), draws_(draws) {}

protected:
    void Draw(Canvas& canvas) override {
        ++draws_;
        canvas.RoundedRect(position(), 2, 2, 0.3f, layer_.tint);
    }

private:
    const TintedLayer& layer_;
    int& draws_;
};
}  // namespace

// Changes a sum of channels would miss (two channels swapped, a step below float rounding of a
// running sum) are still changes of the picture.
TEST_F(CachedLayerTest, RepaintsWhenAnyDescribedValueChangesInAnyBit) {
    auto& tinted = world.screenRoot().AddChild<TintedLayer>();
    int tintedDraws = 0;
    tinted.AddChild<TintedSquare>(tinted, tintedDraws);
    world.Draw(canvas);
    const Color before = screen.Pixel(32, 32);
    // The first change swaps green and blue, so the channels still add up to the same. The second
    // moves blue by the smallest step a float can take.
    const Color changes[] = {{0.2f, 0.4f, 0.6f, 1}, {0.2f, 0.4f, std::nextafter(0.6f, 1.f), 1}};
    for (const Color& c : changes) {
        tinted.tint = c;
        tintedDraws = 0;
        world.Draw(canvas);
        EXPECT_EQ(tintedDraws, 1) << c.g << " " << c.b;
        world.Draw(canvas);
        EXPECT_EQ(tintedDraws, 1) << "unchanged again, kept";
    }
    EXPECT_NE(screen.Pixel(32, 32).g, before.g) << "the swapped channels show";
}

// An opaque layer keeps the texture it drew into as its picture, with no straight-alpha copy; it
// must still look exactly like drawing its subtree directly, over whatever was on the screen.
TEST(OpaqueCachedLayer, LooksExactlyLikeItsSubtree) {
    SoftScreen screen{64, 64};
    FontCache fonts{TESSARO_CONTENT_DIR "/fonts"};
    Canvas canvas{screen.renderer(), fonts};
    // Builds one scene in two ways: right under the root, or under an opaque layer. The backdrop
    // goes under the same parent as the square, so the layer's own picture is filled to its edges.
    auto build = [](World& w, bool cached, int& draws) {
        w.camera().pixelWidth = 64;
        w.camera().pixelHeight = 64;
        w.camera().orthographicSize = 4;
        Node* parent = &w.screenRoot();
        if (cached) {
            auto& layer = w.screenRoot().AddChild<CachedLayer>("opaque");
            layer.setOpaque(true);
            parent = &layer;
        }
        parent->AddChild<Backdrop>().setSortingOrder(-1);
        parent->AddChild<Square>(draws).setLocalPosition({-1, 1, 0});
    };
    World direct, cached;
    int directDraws = 0, cachedDraws = 0;
    build(direct, false, directDraws);
    build(cached, true, cachedDraws);
    direct.Draw(canvas);
    std::vector<Color> want;
    for (int i = 0; i < 64 * 64; ++i) want.push_back(screen.Pixel(i % 64, i / 64));
    cached.Draw(canvas);
    // Red everywhere, so a pixel that the copy misses or blends with the screen fails the
    // comparison below.
    canvas.Clear({1, 0, 0, 1});
    cached.Draw(canvas);
    EXPECT_EQ(cachedDraws, 1) << "drawn once, then copied";
    for (int i = 0; i < 64 * 64; ++i) {
        const Color got = screen.Pixel(i % 64, i / 64);
        ASSERT_NEAR(got.r, want[static_cast<size_t>(i)].r, 1.f / 255) << i;
        ASSERT_NEAR(got.g, want[static_cast<size_t>(i)].g, 1.f / 255) << i;
        ASSERT_NEAR(got.b, want[static_cast<size_t>(i)].b, 1.f / 255) << i;
    }
}

// A dragged window edge changes the view every frame; repainting at each size is what stutters.
TEST_F(CachedLayerTest, WhileTheSizeSettlesAChangeOfViewRepaintsNothingUntilItHasSettled) {
    ASSERT_EQ(DrawsInAFrame(), 2);
    canvas.setSettling(true);
    world.camera().pixelWidth = 48;
    EXPECT_EQ(DrawsInAFrame(), 0);
    world.camera().pixelHeight = 40;
    world.camera().orthographicSize = 5;
    EXPECT_EQ(DrawsInAFrame(), 0);
    canvas.setSettling(false);
    EXPECT_EQ(DrawsInAFrame(), 2) << "settled: painted once, for the view it came to";
    EXPECT_EQ(DrawsInAFrame(), 0);

    canvas.setSettling(true);
    layer.MarkDirty();
    EXPECT_EQ(DrawsInAFrame(), 2) << "a change of what it shows repaints at once";
    EXPECT_EQ(DrawsInAFrame(), 0);
    // Neither view nor content changes here. A picture painted while settling is provisional, and
    // the end of settling is enough to have it painted again.
    canvas.setSettling(false);
    EXPECT_EQ(DrawsInAFrame(), 2) << "painted while settling, with texts scaled: painted again";
    EXPECT_EQ(DrawsInAFrame(), 0);
}

TEST_F(CachedLayerTest, OneTextureServesEverySizeItCanHold) {
    ASSERT_EQ(DrawsInAFrame(), 2);
    const SDL_Texture* picture = layer.picture();
    const size_t bytes = layer.textureBytes();
    ASSERT_NE(picture, nullptr);
    for (int i = 0; i < 100; ++i) {
        // Widths run from 35 to 64 and heights from 40 to 63, all within the first 64 x 64. The
        // height differs at each step, so each one repaints, yet none needs a new texture.
        world.camera().pixelWidth = 64 - i % 30;
        world.camera().pixelHeight = 40 + i % 24;
        ASSERT_EQ(DrawsInAFrame(), 2) << i;
        ASSERT_EQ(layer.picture(), picture) << "size " << i << ": the same texture";
        ASSERT_EQ(layer.textureBytes(), bytes) << i;
    }
    // The texture follows the camera's pixel size, here far beyond the 64 x 64 screen.
    world.camera().pixelWidth = 1000;
    world.camera().pixelHeight = 900;
    DrawsInAFrame();
    EXPECT_GT(layer.textureBytes(), bytes) << "a larger view needs a larger texture";
    world.camera().pixelWidth = 64;
    world.camera().pixelHeight = 64;
    DrawsInAFrame();
    EXPECT_EQ(layer.textureBytes(), bytes) << "and a much smaller one lets it go";
}

// While settling, the last picture is placed where the new camera shows that part of the world; an
// opaque one is stretched under it too, so no part of the screen is left bare.
TEST(OpaqueCachedLayer, WhileTheSizeSettlesShowsItsPictureWhereTheNewCameraPutsIt) {
    SoftScreen screen{64, 64};
    FontCache fonts{TESSARO_CONTENT_DIR "/fonts"};
    Canvas canvas{screen.renderer(), fonts};
    World world;
    world.camera().pixelWidth = 64;
    world.camera().pixelHeight = 64;
    world.camera().orthographicSize = 4;
    auto& layer = world.screenRoot().AddChild<CachedLayer>("opaque");
    layer.setOpaque(true);
    int draws = 0;
    layer.AddChild<Backdrop>().setSortingOrder(-1);
    layer.AddChild<Square>(draws).setLocalPosition({-1, 1, 0});  // centred on pixel (24, 24)
    world.Draw(canvas);

    canvas.setSettling(true);
    // The old picture spans 8 units, now 8 * 4 = 32 pixels, from 16 to 48 each way. So (17, 17)
    // lies just inside it, and (2, 2) and (62, 62) lie outside.
    world.camera().orthographicSize = 8;  // the world at half the size: the square now at (28, 28)
    // Bare screen would read red 1 and the background reads 0.125, so the limit of 0.2 below tells
    // them apart.
    canvas.Clear({1, 0, 0, 1});
    world.Draw(canvas);
    EXPECT_EQ(draws, 1) << "not repainted";
    EXPECT_GT(screen.Pixel(28, 28).r, 0.5f) << "the square, where the new camera puts it";
    EXPECT_LT(screen.Pixel(17, 17).r, 0.2f) << "the picture's own corner, background";
    EXPECT_LT(screen.Pixel(2, 2).r, 0.2f) << "outside it, the picture stretched: no bare screen";
    EXPECT_LT(screen.Pixel(62, 62).r, 0.2f);
}
