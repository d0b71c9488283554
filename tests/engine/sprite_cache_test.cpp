/*
 * Checks when a SpriteCache paints a sprite, when it reuses or stretches a texture it already has,
 * and when it drops one. CountedSprite notes the size of each paint, so the tests compare that
 * list with the textures Get returns. Get is the drawing path, while Prepaint queues work ahead
 * and TakePrepainted brings finished pictures into the cache. Modes set on the cache (exact,
 * settling, a sweep) change how later calls to Get choose, so the order of calls within a test
 * matters.
 */
#include "engine/gfx/sprite_cache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "engine/gfx/pixmap.h"
#include "engine/gfx/sprite.h"
#include "tests/engine/soft_screen.h"

namespace {
// A sprite that fills itself with one colour and notes the size of every paint.
struct CountedSprite {
    // The painter below captures `this`, so a CountedSprite must stay at one address for as long
    // as its sprite can be painted.
    std::vector<std::pair<int, int>> paints;
    Sprite sprite{"counted", 1, 1, [this](Pixmap& p) {
                      paints.emplace_back(p.width(), p.height());
                      p.Fill({1, 0, 0, 1});
                  }};
};

class SpriteCacheTest : public ::testing::Test {
protected:
    // Declared before the cache, which takes its renderer: the screen is thus built first and
    // destroyed last, after the cache has let go of its textures.
    SoftScreen screen{32, 32};
    SpriteCache cache{screen.renderer()};
};
}  // namespace

TEST_F(SpriteCacheTest, ASpriteIsPaintedOncePerSize) {
    CountedSprite a, b;
    const SpriteCache::Painted first = cache.Get(a.sprite, 40, 20);
    ASSERT_NE(first.texture, nullptr);
    EXPECT_EQ(cache.Get(a.sprite, 40, 20).texture, first.texture);
    // Sides go to the nearest even number before the lookup: 40.6 becomes 40 and 19.2 becomes 20.
    EXPECT_EQ(cache.Get(a.sprite, 40.6f, 19.2f).texture, first.texture)
        << "rounds to the same size";
    EXPECT_EQ(a.paints, (std::vector<std::pair<int, int>>{{40, 20}}));
    cache.Get(b.sprite, 40, 20);
    EXPECT_EQ(b.paints.size(), 1u) << "another sprite has its own textures";
    EXPECT_EQ(a.paints.size(), 1u);

    int w = 0, h = 0;
    SDL_QueryTexture(first.texture, nullptr, nullptr, &w, &h);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(40, 20));
    SDL_BlendMode mode;
    SDL_GetTextureBlendMode(first.texture, &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
}

// A pop-in asks for a new size every frame; painting each would stall the frames it runs in.
TEST_F(SpriteCacheTest, SizesPassedThroughAreDrawnFromANearTextureUntilOneIsWantedAgain) {
    CountedSprite s;
    const SpriteCache::Painted settled = cache.Get(s.sprite, 100, 100);
    // Each size is asked for once and lies within twice the 100 pixel texture, so that texture is
    // returned and the request is merely remembered.
    for (float size : {110.f, 120.f, 130.f, 150.f}) {
        const SpriteCache::Painted p = cache.Get(s.sprite, size, size);
        EXPECT_EQ(p.texture, settled.texture) << size;
        EXPECT_EQ(p.width, 100) << "the stand-in says its own size, for the canvas to stretch";
    }
    EXPECT_EQ(s.paints.size(), 1u);

    // 130 was already asked for in the loop, so this second request paints it. From here on 140 is
    // served by 130, which is nearer than 100.
    const SpriteCache::Painted at130 = cache.Get(s.sprite, 130, 130);
    EXPECT_EQ(s.paints.back(), std::make_pair(130, 130)) << "wanted twice: painted";
    EXPECT_EQ(cache.Get(s.sprite, 130, 130).texture, at130.texture);
    EXPECT_EQ(cache.Get(s.sprite, 140, 140).texture, at130.texture) << "the nearest stands in";

    // 300 is more than twice 130, the largest texture so far, so it cannot wait for a second
    // request. For 100 x 30 the width fits an existing texture exactly, but the height is less
    // than a third of it. With 100 and 130 that makes four paints.
    cache.Get(s.sprite, 300, 300);
    EXPECT_EQ(s.paints.back(), std::make_pair(300, 300))
        << "nothing within a factor of two: painted";
    cache.Get(s.sprite, 100, 30);
    EXPECT_EQ(s.paints.back(), std::make_pair(100, 30)) << "both sides must be near";
    EXPECT_EQ(s.paints.size(), 4u);
}

// Sides go to the nearest even number, and odd ones go up: 10.9 gives 10, while 11 gives 12.
// Results stay between 1 and 4096, so tiny, negative and NaN sides still give a usable size.
// Rounding to even lets neighbouring sizes share a texture.
TEST(SpriteCacheRounding, SidesRoundToEvenPixelsWithinLimits) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::pair<float, int> cases[] = {
        {0.3f, 1},   {0.9f, 1},    {1.f, 2},  {10.f, 10}, {10.9f, 10},    {11.f, 12},
        {11.2f, 12}, {99.7f, 100}, {-3.f, 1}, {nan, 1},   {5000.f, 4096}, {4095.f, 4096},
    };
    for (const auto& [wanted, side] : cases)
        EXPECT_EQ(SpriteCache::PaintedSide(wanted), side) << wanted;
}

TEST_F(SpriteCacheTest, ExactModePaintsEverySizeWhenFirstWanted) {
    CountedSprite s;
    cache.Get(s.sprite, 100, 100);
    // 110 lies close enough to 100 to be served by it, so only exact mode explains a paint on the
    // first request. Back in the normal mode, 120 takes the nearer of the two textures, 110,
    // without a third paint.
    cache.setExact(true);
    EXPECT_EQ(cache.Get(s.sprite, 110, 110).width, 110);
    cache.setExact(false);
    EXPECT_EQ(cache.Get(s.sprite, 120, 120).width, 110) << "stand-ins again";
    EXPECT_EQ(s.paints.size(), 2u);
}

TEST_F(SpriteCacheTest, TheLeastRecentlyDrawnTextureIsDroppedBeyondTheCapacity) {
    // Held by pointer because the painters capture the address of their CountedSprite, which would
    // change when the vector grows.
    std::vector<std::unique_ptr<CountedSprite>> sprites;
    for (size_t i = 0; i <= SpriteCache::kCapacity; ++i)
        sprites.push_back(std::make_unique<CountedSprite>());
    for (size_t i = 0; i < SpriteCache::kCapacity; ++i) cache.Get(sprites[i]->sprite, 4, 4);
    // A hit counts as use: after it, sprite 1 is the one untouched for longest. The extra sprite
    // on the next line pushes the cache past its capacity, and sprite 1 goes.
    cache.Get(sprites[0]->sprite, 4, 4);  // the oldest is drawn again, so the second oldest is next
    cache.Get(sprites.back()->sprite, 4, 4);
    EXPECT_EQ(cache.size(), SpriteCache::kCapacity);

    cache.Get(sprites[0]->sprite, 4, 4);
    EXPECT_EQ(sprites[0]->paints.size(), 1u) << "kept: drawn recently";
    cache.Get(sprites[1]->sprite, 4, 4);
    EXPECT_EQ(sprites[1]->paints.size(), 2u) << "dropped and painted again";
    EXPECT_EQ(cache.size(), SpriteCache::kCapacity);
}

// With nothing to make a texture on, the cache returns a null texture before calling the painter
// and stores no entry, so the caller has to expect a null texture.
TEST(SpriteCacheWithoutRenderer, GivesNoTextureAndPaintsNothing) {
    CountedSprite s;
    SpriteCache cache(nullptr);
    EXPECT_EQ(cache.Get(s.sprite, 10, 10).texture, nullptr);
    EXPECT_TRUE(s.paints.empty());
    EXPECT_EQ(cache.size(), 0u);
}

TEST_F(SpriteCacheTest, ClearDestroysEveryTextureAndPaintsAgainAfter) {
    CountedSprite s;
    cache.Get(s.sprite, 10, 10);
    cache.Clear();
    EXPECT_EQ(cache.size(), 0u);
    cache.Get(s.sprite, 10, 10);
    EXPECT_EQ(s.paints.size(), 2u);
}

// Painted ahead, a sprite is painted once, off the frame that first draws it.
TEST_F(SpriteCacheTest, ASpritePaintedAheadIsPaintedOnceAndNotOnItsFirstDraw) {
    auto counted = std::make_shared<CountedSprite>();
    // Shares ownership of the whole CountedSprite while pointing at its sprite, so the `paints`
    // list the painter writes to lives as long as anyone holds the sprite.
    const std::shared_ptr<const Sprite> sprite(counted, &counted->sprite);
    cache.Prepaint(sprite, 40, 20);
    cache.Prepaint(sprite, 40.4f, 20);  // the same size again: nothing more to do
    const SpriteCache::Painted p = cache.Get(*sprite, 40, 20);  // waits for it if still painting
    ASSERT_NE(p.texture, nullptr);
    // The one paint came from Prepaint, so it is not counted as painted on draw, even when Get had
    // to wait for it.
    EXPECT_EQ(cache.paintedOnDraw(), 0u);
    EXPECT_EQ(counted->paints, (std::vector<std::pair<int, int>>{{40, 20}}));
    cache.Prepaint(sprite, 40, 20);
    cache.TakePrepainted();
    EXPECT_EQ(counted->paints.size(), 1u) << "a size already in the cache is not painted ahead";
}

TEST_F(SpriteCacheTest, SpritesQueuedAheadAreTakenInOneAtATime) {
    auto counted = std::make_shared<CountedSprite>();
    const std::shared_ptr<const Sprite> sprite(counted, &counted->sprite);
    // Even sizes round to themselves, giving four separate textures. They are close enough to
    // stand in for one another, yet each one queued is painted at its own size.
    const int sizes[] = {10, 12, 14, 16};
    for (int s : sizes) cache.Prepaint(sprite, static_cast<float>(s), static_cast<float>(s));
    // Painting may still be under way, so the loop polls, sleeping 1 ms a round. The limit of 1000
    // rounds makes a picture that never arrives fail the size check below instead of hanging the
    // test.
    for (int round = 0; round < 1000 && cache.size() < 4; ++round) {
        const size_t before = cache.size();
        cache.TakePrepainted();
        EXPECT_LE(cache.size(), before + 1) << "one picture taken in at a time";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(cache.size(), 4u);
    for (int s : sizes) cache.Get(*sprite, static_cast<float>(s), static_cast<float>(s));
    EXPECT_EQ(cache.paintedOnDraw(), 0u);
    EXPECT_EQ(counted->paints.size(), 4u);
}

// 30 is more than twice 10, so neither size can stand in for the other and both must be painted.
// Get asks for them in the reverse of the queued order; the later rounds of TakePrepainted would
// bring out a second paint of either.
TEST_F(SpriteCacheTest, ASpriteDrawnBeforeItsTurnAheadIsPaintedOnceNow) {
    auto counted = std::make_shared<CountedSprite>();
    const std::shared_ptr<const Sprite> sprite(counted, &counted->sprite);
    cache.Prepaint(sprite, 10, 10);
    cache.Prepaint(sprite, 30, 30);  // queued behind the first
    cache.Get(*sprite, 30, 30);
    cache.Get(*sprite, 10, 10);
    for (int round = 0; round < 50; ++round) cache.TakePrepainted();
    EXPECT_EQ(counted->paints.size(), 2u) << "nothing is painted twice";
}

// A dragged window edge passes through a size a frame: none of them is worth painting.
TEST_F(SpriteCacheTest, WhileSettlingNoSizeIsPaintedAndTheNearestTextureStandsIn) {
    CountedSprite s, fresh;
    const SpriteCache::Painted small = cache.Get(s.sprite, 100, 100);
    const SpriteCache::Painted large = cache.Get(s.sprite, 1000, 1000);
    cache.setSettling(true);
    for (float size : {120.f, 130.f, 120.f, 40.f}) {
        EXPECT_EQ(cache.Get(s.sprite, size, size).texture, small.texture) << size;
    }
    EXPECT_EQ(cache.Get(s.sprite, 3000, 3000).texture, large.texture)
        << "however far, the nearest stands in";
    EXPECT_EQ(s.paints.size(), 2u);
    EXPECT_NE(cache.Get(fresh.sprite, 50, 50).texture, nullptr);
    EXPECT_EQ(fresh.paints.size(), 1u) << "a sprite with no texture at all is painted";

    cache.setSettling(false);
    cache.Get(s.sprite, 120, 120);
    EXPECT_EQ(s.paints.size(), 2u) << "the sizes seen while settling do not count as wanted";
    cache.Get(s.sprite, 120, 120);
    EXPECT_EQ(s.paints.back(), std::make_pair(120, 120)) << "wanted twice once settled: painted";
}

TEST_F(SpriteCacheTest, ASweepDropsTheTexturesTheFirstFrameAtANewSizeDidNotDraw) {
    CountedSprite shown, hidden;
    auto ahead = std::make_shared<CountedSprite>();
    cache.Get(shown.sprite, 10, 10);
    cache.Get(hidden.sprite, 10, 10);
    cache.Prepaint(std::shared_ptr<const Sprite>(ahead, &ahead->sprite), 10, 10);
    // Waits for the picture painted ahead, so that all three textures are in the cache before the
    // sweep starts.
    for (int round = 0; round < 1000 && cache.size() < 3; ++round) {
        cache.TakePrepainted();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(cache.size(), 3u);
    // Four bytes a pixel: 3 * 10 * 10 * 4 = 1200 bytes here, and (400 + 100) * 4 = 2000 after the
    // sweep.
    EXPECT_EQ(cache.textureBytes(), 3u * 10 * 10 * 4);

    // Textures drawn between StartSweep and FinishSweep survive, as do those painted ahead and not
    // drawn yet. Exact mode makes the single request at 20 paint its own texture, so the new size
    // is there when the sweep ends.
    cache.StartSweep();
    cache.setExact(true);
    cache.Get(shown.sprite, 20, 20);  // the frame at the new size
    cache.FinishSweep();
    EXPECT_EQ(cache.size(), 2u) << "the new size, and the picture painted ahead, not drawn yet";
    EXPECT_EQ(cache.textureBytes(), (20u * 20 + 10 * 10) * 4);
    cache.Get(ahead->sprite, 10, 10);
    EXPECT_EQ(ahead->paints.size(), 1u) << "painted ahead for a screen about to open: kept";
    cache.Get(hidden.sprite, 10, 10);
    EXPECT_EQ(hidden.paints.size(), 2u) << "not drawn at the new size: dropped, painted again";
    // Exact mode is still on, so the 20 pixel texture cannot stand in. The third paint shows that
    // the 10 pixel one is gone.
    cache.Get(shown.sprite, 10, 10);
    EXPECT_EQ(shown.paints.size(), 3u) << "its old size went too";
}
