// A window's edge dragged through many sizes, drawn as a windowed run draws it: memory stays that
// of one size, and nothing is painted until the size settles.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/world.h"
#include "engine/gfx/cached_layer.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/font_cache.h"
#include "engine/gfx/pixmap.h"
#include "engine/gfx/sprite.h"
#include "tests/engine/soft_screen.h"

namespace {
// The whole view in one picture painted for the view's own shape, as the play screen's background
// is, with a label over it: what a new size costs a texture of.
class ViewPicture : public Node {
public:
    ViewPicture() : Node("view") {}
    Sprite sprite{"view", 1, 1, [](Pixmap& p) { p.Fill({0.2f, 0.3f, 0.4f, 1}); }};

protected:
    void Draw(Canvas& canvas) override {
        const Camera& c = canvas.camera();
        canvas.DrawSprite(sprite, {c.position.x, c.position.y, 0},
                          {2 * c.halfWidth(), 2 * c.orthographicSize, 1}, {1, 1, 1, 1});
        canvas.Text("Score", {0, 1, 0}, 0.5f, {1, 1, 1, 1});
    }
};

// A layer holding the picture and the picture drawn directly too, on a screen larger than every
// view of the storm.
class Scene {
public:
    Scene() {
        world.camera().orthographicSize = 4;
        layer.setOpaque(true);
        layer.AddChild<ViewPicture>();
        world.screenRoot().AddChild<ViewPicture>();
    }

    void Frame(int w, int h) {
        world.camera().pixelWidth = w;
        world.camera().pixelHeight = h;
        world.Draw(canvas);
    }
    size_t Bytes() const { return canvas.textureBytes() + layer.textureBytes(); }

    SoftScreen screen{300, 400};
    FontCache fonts{TESSARO_CONTENT_DIR "/fonts"};
    Canvas canvas{screen.renderer(), fonts};
    World world;
    CachedLayer& layer = world.screenRoot().AddChild<CachedLayer>("layer");
};

// 100 sizes of a corner dragged about, each new, all within one texture of the layer's.
constexpr int StormWidth(int i) {
    return 200 + i % 50;
}
constexpr int StormHeight(int i) {
    return 300 + (7 * i) % 100;
}
}  // namespace

TEST(ResizeStorm, RepaintingAtEverySizeKeepsTheMemoryOfOneSize) {
    Scene storm;
    storm.Frame(200, 300);
    size_t most = 0;
    for (int i = 1; i <= 100; ++i) {
        storm.Frame(StormWidth(i), StormHeight(i));
        most = std::max(most, storm.Bytes());
    }
    storm.Frame(240, 380);
    storm.Frame(240, 380);
    Scene fresh;  // what the last size alone needs
    fresh.Frame(240, 380);
    fresh.Frame(240, 380);
    EXPECT_EQ(storm.Bytes(), fresh.Bytes()) << "settled: the pictures of the last size alone";
    // A new size's pictures come a frame before the last size's go.
    EXPECT_LT(most, 2 * fresh.Bytes()) << "never more than two sizes' pictures at once";
}

TEST(ResizeStorm, WhileTheSizeSettlesNothingIsPaintedAndMemoryDoesNotGrow) {
    Scene storm;
    storm.Frame(200, 300);
    storm.Frame(200, 300);
    const size_t painted = storm.canvas.spritesPaintedOnDraw();
    const size_t before = storm.Bytes();
    const SDL_Texture* picture = storm.layer.picture();
    storm.canvas.setSettling(true);
    for (int i = 1; i <= 100; ++i) storm.Frame(StormWidth(i), StormHeight(i));
    EXPECT_EQ(storm.canvas.spritesPaintedOnDraw(), painted) << "no sprite painted in the storm";
    EXPECT_EQ(storm.Bytes(), before) << "no texture made in the storm, texts included";
    EXPECT_EQ(storm.layer.picture(), picture);

    storm.canvas.setSettling(false);
    storm.Frame(240, 380);
    EXPECT_GT(storm.canvas.spritesPaintedOnDraw(), painted) << "settled: painted for the new size";
    EXPECT_EQ(storm.layer.picture(), picture) << "into the same texture";
}
