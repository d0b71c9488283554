/*
 * Checks how a SkeletonView plays queued animations, poses its bones and draws their sprites,
 * mostly with a two-bone puppet whose clips turn the body. The fixture steps a World at 60 frames
 * a second: Frames records the name on track 0 after each step, Changes reduces that record to the
 * frames where the name differs, and ExpectChanges compares the result with the expected list.
 * Expected frames are durations times 60, counted from the call to Frames and not from the start
 * of the animation. The drawing tests build their own World, Canvas and SoftScreen and read pixels
 * back.
 */
#include "engine/gfx/skeleton_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/font_cache.h"
#include "engine/gfx/shape_sprite.h"
#include "engine/gfx/skeleton_data.h"
#include "tests/engine/soft_screen.h"

namespace {
// Turns durations into the frame counts used below: 0.8 s is 48 frames, 1.5 s is 90 and 2 s is
// 120.
constexpr double kFrame = 1.0 / 60.0;
using Kind = SkeletonData::Timeline::Kind;

// A body with an arm one unit to its right; every animation turns the body.
std::shared_ptr<SkeletonData> Puppet() {
    auto data = std::make_shared<SkeletonData>();
    data->bones.push_back({.name = "body", .y = 1});
    data->bones.push_back({.name = "arm", .parent = 0, .x = 1});
    // One timeline on bone 0 with two keys, from no turn at time 0 to `degrees` at the end, so the
    // angle tells how far the clip has run: happy, at 30 degrees over 48 frames, has turned 15
    // after 24.
    auto turn = [](std::string name, float duration, float degrees) {
        return SkeletonData::Animation{
            std::move(name), duration, {{0, Kind::Rotate, {{0, 0, 0}, {duration, degrees, 0}}}}};
    };
    // The clips end at different angles, so a pose shows which one is playing. wave has a single
    // key and therefore holds 90 degrees throughout, which lets a test loop it and read a steady
    // pose.
    data->animations = {turn("idle1", 2, 10),
                        turn("idle2", 1.5f, 20),
                        turn("happy", 0.8f, 30),
                        turn("sad", 1.5f, 40),
                        {"wave", 1, {{0, Kind::Rotate, {{0, 90, 0}}}}}};
    return data;
}

struct SkeletonViewTest : ::testing::Test {
    World world;
    // Refers to a node added to `world`, so `world` has to be declared, and thus constructed,
    // before it.
    SkeletonView& view = world.screenRoot().AddChild<SkeletonView>(Puppet());

    // The animation on track 0 after each of `n` frames.
    std::vector<std::string> Frames(int n) {
        std::vector<std::string> seen;
        for (int i = 0; i < n; ++i) {
            // The name is read after the step, so element i holds the state after i + 1 frames.
            // The world keeps its time between calls: a second call to Frames goes on where the
            // first stopped.
            world.Step(kFrame);
            seen.push_back(view.CurrentAnimation(0));
        }
        return seen;
    }
};

// The frames (counted from 1) on which the animation changes, with the animation it becomes.
std::vector<std::pair<int, std::string>> Changes(const std::vector<std::string>& seen,
                                                 const std::string& before) {
    std::vector<std::pair<int, std::string>> out;
    // Starting from `before` lets a change on the very first frame count, as frame 1. With an
    // empty string here, the animation already playing would be reported as a change too.
    std::string last = before;
    for (size_t i = 0; i < seen.size(); ++i) {
        if (seen[i] != last) out.emplace_back(static_cast<int>(i) + 1, seen[i]);
        last = seen[i];
    }
    return out;
}

void ExpectChanges(const std::vector<std::pair<int, std::string>>& actual,
                   const std::vector<std::pair<int, std::string>>& expected) {
    // A failed ASSERT returns from this helper, which keeps the loop from indexing past the end of
    // a shorter `expected`. The calling test still runs on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].second, expected[i].second);
        // Frame steps add up in floats, so the frame of a change may be one off.
        EXPECT_NEAR(actual[i].first, expected[i].first, 1) << expected[i].second;
    }
}
}  // namespace

// The two queued animations follow in the order they were added: 48 frames of happy, then 90 of
// idle2, put idle1 at frame 138. The 600 frames watched cover several 120-frame loops of idle1, so
// a loop that ended or restarted under another name would show up as an extra change.
TEST_F(SkeletonViewTest, ACheerPlaysOnceThenTheShortIdleThenTheLoopingIdle) {
    view.SetAnimation(0, "idle1", true);
    Frames(30);
    view.SetAnimation(0, "happy", false);
    view.AddAnimation(0, "idle2", false, 0);
    view.AddAnimation(0, "idle1", true, 0);
    EXPECT_EQ(view.CurrentAnimation(0), "happy");
    // happy lasts 48 frames, idle2 90; idle1 then loops for good.
    ExpectChanges(Changes(Frames(600), "happy"), {{48, "idle2"}, {138, "idle1"}});
}

// The second round replaces both the running cheer and the queue left by the first. Its own 30
// frames are already spent when the watch begins, leaving 48 - 30 = 18 to idle2 and 18 + 90 = 108
// to idle1. A queue that piled up instead would add further changes.
TEST_F(SkeletonViewTest, ACheerDuringACheerStartsItAgain) {
    for (int cheer = 0; cheer < 2; ++cheer) {
        view.SetAnimation(0, "happy", false);
        view.AddAnimation(0, "idle2", false, 0);
        view.AddAnimation(0, "idle1", true, 0);
        Frames(30);
    }
    ExpectChanges(Changes(Frames(200), "happy"), {{18, "idle2"}, {108, "idle1"}});
}

// A loop is 120 frames, so 150 frames leave it 30 into the second one and 90 short of its end. The
// queued animation starts there, neither at once nor after a further full loop.
TEST_F(SkeletonViewTest, ALoopQueuedBehindEndsAtTheEndOfItsCurrentLoop) {
    view.SetAnimation(0, "idle1", true);
    Frames(150);  // into the second loop of 2 s
    view.AddAnimation(0, "happy", false, 0);
    ExpectChanges(Changes(Frames(200), "idle1"), {{90, "happy"}});
}

TEST_F(SkeletonViewTest, AQueuedAnimationWaitsItsDelayAfterTheOneBeforeEnds) {
    view.SetAnimation(0, "happy", false);
    view.AddAnimation(0, "idle2", false, 0.5f);
    // The cheer holds its last pose through the delay: 0.8 s + 0.5 s.
    ExpectChanges(Changes(Frames(200), "happy"), {{78, "idle2"}});
}

// happy ends at frame 48 but stays current through frame 200. The animation queued then starts on
// the next frame with its full 90 frames ahead, so idle1 comes at 91; if the 152 idle frames were
// charged to idle2, it would be over at once.
TEST_F(SkeletonViewTest, QueuedBehindAnAnimationThatEndedLongAgoItPlaysFromItsStart) {
    view.SetAnimation(0, "happy", false);
    Frames(200);
    view.AddAnimation(0, "idle2", false, 0);
    view.AddAnimation(0, "idle1", true, 0);
    ExpectChanges(Changes(Frames(200), "happy"), {{1, "idle2"}, {91, "idle1"}});
}

TEST_F(SkeletonViewTest, SetAnimationDropsTheQueue) {
    view.SetAnimation(0, "happy", false);
    view.AddAnimation(0, "idle2", false, 0);
    view.AddAnimation(0, "idle1", true, 0);
    Frames(10);
    view.SetAnimation(0, "sad", false);
    // A non-looping animation with nothing after it stays, holding its end.
    ExpectChanges(Changes(Frames(400), "sad"), {});
    EXPECT_EQ(view.CurrentAnimation(0), "sad");
}

// Set directly, an unknown name replaces the running animation with nothing, and the track reports
// an empty name. Queued, it is passed over: idle1 starts at frame 48, right after happy, with no
// empty name recorded in between. Tracks that hold nothing, and negative ones, also read as empty.
TEST_F(SkeletonViewTest, AnUnknownAnimationPlaysNothing) {
    view.SetAnimation(0, "happy", false);
    view.SetAnimation(0, "dance", true);
    EXPECT_EQ(view.CurrentAnimation(0), "");
    Frames(5);

    view.SetAnimation(0, "happy", false);
    view.AddAnimation(0, "dance", false, 0);
    view.AddAnimation(0, "idle1", true, 0);
    ExpectChanges(Changes(Frames(100), "happy"), {{48, "idle1"}});
    EXPECT_EQ(view.CurrentAnimation(3), "");
    EXPECT_EQ(view.CurrentAnimation(-1), "");
    // There is nothing to read back here; the call just has to return without touching a track
    // below zero.
    view.SetAnimation(-1, "happy", false);
}

// At rest the arm is at (1, 1) in the view: the body's (0, 1) plus its own (1, 0). Scaled by 2 and
// moved by 5 along x, that is (7, 2). With the body turned 90 degrees the arm's offset becomes (0,
// 1), giving (0, 2) in the view and (5, 4) in the world. The position is thus turned by the parent
// first, then scaled and moved by the node.
TEST_F(SkeletonViewTest, BonesFollowTheirParentsTurnCounterClockwise) {
    view.setLocalPosition({5, 0, 0});
    view.setLocalScale({2, 2, 1});
    auto rest = view.WorldBone("arm");
    ASSERT_TRUE(rest);
    EXPECT_FLOAT_EQ(rest->position.x, 7);
    EXPECT_FLOAT_EQ(rest->position.y, 2);

    view.SetAnimation(0, "wave", true);
    Frames(30);  // past the blend from the rest pose
    auto arm = view.WorldBone("arm");
    ASSERT_TRUE(arm);
    EXPECT_NEAR(arm->position.x, 5, 1e-4);
    EXPECT_NEAR(arm->position.y, 4, 1e-4);
    EXPECT_NEAR(arm->degrees, 90, 1e-3);
    EXPECT_NEAR(arm->scale.x, 2, 1e-4);
    EXPECT_FALSE(view.WorldBone("tail"));
}

TEST_F(SkeletonViewTest, AChangeOfAnimationBlendsInsteadOfJumping) {
    view.SetAnimation(0, "wave", true);
    Frames(30);
    view.SetAnimation(0, "happy", false);  // starts at no turn
    Frames(1);
    const float first = view.WorldBone("arm")->degrees;
    // happy alone would stand near 0 degrees on its first frame, so more than half of wave's 90
    // can only come from the blend.
    EXPECT_GT(first, 45);
    Frames(20);
    // By now 21 frames of happy have played, and the angle is 30 * 21 / 48 = 13.1 degrees, with
    // nothing left of wave. The blend therefore ends within those 21 frames and does not hold back
    // the clip's own time.
    EXPECT_NEAR(view.WorldBone("arm")->degrees, 30 * 21 / 48.f, 0.5);
}

// Both tracks turn the same bone. sad ends after 90 of the 120 frames and holds 40 degrees, and
// the body stands at 40, not at wave's 90 or at the sum of 130. Each track still reports its own
// animation.
TEST_F(SkeletonViewTest, LaterTracksPoseOverEarlierOnes) {
    view.SetAnimation(0, "wave", true);
    view.SetAnimation(1, "sad", false);
    Frames(120);
    EXPECT_NEAR(view.WorldBone("body")->degrees, 40, 1e-3);
    EXPECT_EQ(view.CurrentAnimation(1), "sad");
    EXPECT_EQ(view.CurrentAnimation(0), "wave");
}

TEST(SkeletonViewDrawTest, DrawsEachBoneSpriteOnItsPosedBoneInDrawOrder) {
    auto square = [](uint32_t rgb) {
        ShapeSprite art;
        ShapeSprite::Shape s;
        s.kind = ShapeSprite::Shape::Kind::Rect;
        s.width = s.height = 1;
        s.color = s.colorBottom = Color::Hex(rgb);
        art.shapes.push_back(s);
        return art.Make("square");
    };
    auto data = Puppet();
    // With the body at the origin and the arm 2 units out, the wave pose puts the arm at (0, 2),
    // which is pixel (32, 16).
    data->bones[0].y = 0;
    data->bones[1].x = 2;
    data->bones[1].sprite = square(0xff0000);
    data->bones[1].drawOrder = 1;
    // A blue square under the red one, drawn first by its lower order though it comes later.
    data->bones.push_back(
        {.name = "patch", .parent = 1, .sprite = square(0x0000ff), .spriteX = 0.5f});

    // 64 x 64 pixels showing 8 x 8 units: 8 pixels a unit, the origin at pixel (32, 32).
    SoftScreen screen(64, 64);
    FontCache fonts(TESSARO_CONTENT_DIR "/fonts");
    Canvas canvas(screen.renderer(), fonts);
    World world;
    world.camera().pixelWidth = world.camera().pixelHeight = 64;
    world.camera().orthographicSize = 4;
    SkeletonView& view = world.screenRoot().AddChild<SkeletonView>(data);
    view.SetAnimation(0, "wave", true);
    for (int i = 0; i < 30; ++i) world.Step(kFrame);
    canvas.Clear({0, 0, 0, 1});
    world.Draw(canvas);

    // Turned a quarter counter-clockwise, the arm sits 2 units above the body, not to its right.
    auto near = [](Color c, Color want) {
        return std::abs(c.r - want.r) < 0.02f && std::abs(c.g - want.g) < 0.02f &&
               std::abs(c.b - want.b) < 0.02f;
    };
    // The red square covers about pixels 28 to 35 across and 12 to 19 down. The patch's half unit
    // offset turns with the arm and points up, so it covers rows 8 to 15. Row 14 lies in both and
    // shows the draw order; row 10 lies in the patch alone.
    EXPECT_TRUE(near(screen.Pixel(30, 14), {1, 0, 0, 1})) << "red over the blue patch";
    EXPECT_TRUE(near(screen.Pixel(32, 10), {0, 0, 1, 1})) << "the patch sticks out above";
    EXPECT_TRUE(near(screen.Pixel(48, 32), {0, 0, 0, 1})) << "nothing where the arm rests";
}

// A star pulsing from its rest size to three times it, drawn every frame for two loops.
TEST(SkeletonViewDrawTest, APulsePaintedAtRestSizeIsPaintedOnceAndDrawnAtItsPose) {
    ShapeSprite art;
    ShapeSprite::Shape s;
    s.kind = ShapeSprite::Shape::Kind::Rect;
    s.width = s.height = 1;
    s.color = s.colorBottom = Color::Hex(0xff0000);
    art.shapes.push_back(s);
    auto data = std::make_shared<SkeletonData>();
    data->bones.push_back({.name = "star", .sprite = art.Make("star")});
    data->animations = {{"animation", 1, {{0, Kind::Scale, {{0, 1, 1}, {0.5f, 3, 3}, {1, 1, 1}}}}}};

    // Each call makes a new Canvas, so the count of sprites painted on draw starts afresh. The
    // screen belongs to the caller, who can still read the last frame after the canvas and world
    // are gone.
    auto paintsOver = [&data](bool atRest, int frames, SoftScreen& screen) {
        FontCache fonts(TESSARO_CONTENT_DIR "/fonts");
        Canvas canvas(screen.renderer(), fonts);
        World world;
        world.camera().pixelWidth = world.camera().pixelHeight = 64;
        world.camera().orthographicSize = 4;
        canvas.setCamera(world.camera());
        SkeletonView& view = world.screenRoot().AddChild<SkeletonView>(data);
        view.paintAtRestSize = atRest;
        view.SetAnimation(0, "animation", true);
        for (int i = 0; i < frames; ++i) {
            world.Step(kFrame);
            canvas.Clear({0, 0, 0, 1});
            world.Draw(canvas);
        }
        return canvas.spritesPaintedOnDraw();
    };
    SoftScreen pulsing(64, 64);
    EXPECT_EQ(paintsOver(true, 120, pulsing), 1u);
    SoftScreen each(64, 64);
    EXPECT_GT(paintsOver(false, 120, each), 1u) << "what the flag is for: every size it passes";

    // Half way through, at three times its size: 3 units, 24 pixels across the middle.
    SoftScreen half(64, 64);
    paintsOver(true, 30, half);
    // The square reaches 12 pixels either side of column 32, so column 42 is inside and column 46
    // outside. At rest size it would reach only 4.
    EXPECT_GT(half.Pixel(32 + 10, 32).r, 0.9f) << "stretched to its pose";
    EXPECT_LT(half.Pixel(32 + 14, 32).r, 0.1f);
}

// Both skeletons have an animation called idle1, so a track that survived the swap would keep
// reporting that name; the empty names show that the queue and both tracks were dropped.
TEST_F(SkeletonViewTest, ANewSkeletonEmptiesTheTracksAndStandsInItsOwnRestPose) {
    view.SetAnimation(0, "happy", false);
    view.AddAnimation(0, "idle1", true, 0);
    view.SetAnimation(1, "wave", true);
    Frames(20);

    auto other = std::make_shared<SkeletonData>();
    other->bones.push_back({.name = "tail", .x = 3, .rotation = 15});
    other->animations = {{"idle1", 1, {{0, Kind::Rotate, {{0, 0, 0}, {1, 45, 0}}}}}};
    view.SetSkeletonData(other);
    EXPECT_EQ(view.skeleton(), other);
    EXPECT_EQ(view.CurrentAnimation(0), "");
    EXPECT_EQ(view.CurrentAnimation(1), "");
    EXPECT_FALSE(view.WorldBone("arm"));
    Frames(3);
    // Nothing of the old pose is blended in: the bone stands exactly at its rest.
    EXPECT_FLOAT_EQ(view.WorldBone("tail")->degrees, 15);

    view.SetAnimation(0, "idle1", true);
    Frames(30);
    EXPECT_EQ(view.CurrentAnimation(0), "idle1");
    // Timeline degrees are added to the bone's rest rotation: half of the 1 s clip gives 15 + 22.5
    // = 37.5. The tolerance of 1 degree covers less than one frame, which turns the bone by 0.75,
    // and a little rounding.
    EXPECT_NEAR(view.WorldBone("tail")->degrees, 15 + 45 * 0.5f, 1);

    view.SetSkeletonData(nullptr);  // an empty skeleton, not a crash
    Frames(1);
    EXPECT_FALSE(view.WorldBone("tail"));
}
