/*
 * Checks that SpineChar2 plays the right animation on a SkeletonView, hides that view, and answers
 * events fired by an Animator. The view carries a minimal skeleton that has just the animation
 * names involved, and results are read back from track 0 or from the view's active flag.
 * Randomness is pinned by seeding, and time moves only when a test steps the world.
 */
#include "screens/spine_char2.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/gfx/animator.h"
#include "engine/gfx/skeleton_view.h"

namespace {
// Each animation is named and lasts one second but moves nothing, which is enough to see what was
// started and whether it loops.
std::shared_ptr<const SkeletonData> Performer() {
    auto data = std::make_shared<SkeletonData>();
    data->bones.push_back({.name = "body"});
    data->animations = {{"foster", 1, {}}, {"happy", 1, {}}, {"press2", 1, {}}};
    return data;
}

struct SpineChar2Test : ::testing::Test {
    World world;
    SkeletonView& view = world.screenRoot().AddChild<SkeletonView>(Performer());
};
}  // namespace

// The choice follows the draw of the run's random source: r in [0, 100), "happy" for r <= 49.
TEST_F(SpineChar2Test, TheActionFollowsTheRandomDraw) {
    int happy = 0, press2 = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        // Twin generators with one seed: the performer consumes the first, and the second replays
        // the same draw to predict the outcome.
        Random random(seed), same(seed);
        SpineChar2 performer(view, random);
        performer.Char2Action();
        const int r = same.Range(0, 100);
        const std::string expected = r <= 49 ? "happy" : "press2";
        EXPECT_EQ(view.CurrentAnimation(0), expected) << "seed " << seed << ", r " << r;
        (expected == "happy" ? happy : press2) += 1;
        // It took exactly one draw.
        EXPECT_EQ(random.Next(), same.Next()) << seed;
    }
    // Both outcomes must occur among the 40 seeds, or one branch would have gone untested.
    EXPECT_GT(happy, 0);
    EXPECT_GT(press2, 0);
}

TEST_F(SpineChar2Test, MovesOnLoopAndHidesItsOwnView) {
    Random random(3);
    SpineChar2 performer(view, random);
    performer.Char2Move();
    EXPECT_EQ(view.CurrentAnimation(0), "foster");
    // 150 steps make 2.5 s, well beyond the one-second length.
    for (int i = 0; i < 150; ++i) world.Step(1.0 / 60);
    EXPECT_EQ(view.CurrentAnimation(0), "foster");  // still looping after its 1 s
    performer.HideChar2();
    EXPECT_FALSE(view.activeSelf());
}

TEST_F(SpineChar2Test, AnAnimationsEventsCallItsOperationsAndPassOthersOn) {
    Random random(5);
    auto& animator = view.AddChild<Animator>();
    AnimationClip clip;
    clip.name = "Show";
    clip.length = 1;
    clip.events = {{0.1f, "Char2Move"}, {0.5f, "Wave"}, {0.9f, "HideChar2"}};
    animator.AddState(clip);
    std::vector<std::string> passedOn;
    animator.onEvent = [&passedOn](const std::string& name) { passedOn.push_back(name); };
    // The handler for foreign events is set before HookUp, which has to keep it reachable. The
    // SpineChar2 is a temporary that dies at the end of this statement, so the hooks must work
    // without it.
    SpineChar2(view, random).HookUp(animator);

    // 12 steps reach 0.2 s: past the event at 0.1 s, short of the one at 0.5 s.
    for (int i = 0; i < 12; ++i) world.Step(1.0 / 60);
    EXPECT_EQ(view.CurrentAnimation(0), "foster");
    // Up to 50 more steps reach about 1.03 s, past the hide event at 0.9 s; the loop ends early
    // once the view is hidden.
    for (int i = 0; i < 50 && view.activeSelf(); ++i) world.Step(1.0 / 60);
    EXPECT_EQ(passedOn, std::vector<std::string>{"Wave"});
    EXPECT_FALSE(view.activeSelf());
    EXPECT_FALSE(SpineChar2(view, random).Call("Dance"));
}
