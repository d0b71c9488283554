/*
 * Plays animation clips on a sprite in a fresh World and checks how they leave it. One test steps
 * frame by frame to catch a clip that ends early or in the wrong state; the other jumps to both
 * ends of a clip without stepping.
 */
#include "playfield/clips.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/gfx/on_end_animation.h"
#include "engine/gfx/sprite_view.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;
}  // namespace

TEST(GameClips, EachEndsAsTheGameNeeds) {
    struct Case {
        AnimationClip clip;
        bool shownAtEnd;
        float speedAtEnd, alphaAtEnd;
    };
    const Case cases[] = {{Clips::PopAndFade(), false, 1, 0},
                          {Clips::RiseAndFade(), false, 1, 0},
                          {Clips::PopIn(), true, 0, 1},
                          {Clips::CellPop(), true, 1, 1}};
    for (const Case& c : cases) {
        World w;
        SpriteView& view = w.screenRoot().AddChild<SpriteView>();
        Animator& a = view.AddChild<Animator>();
        a.AddState(c.clip);
        OnEndAnimation{a};
        // The clip's length in frames, plus two. A clip of 0.5 s gives 32: 29 steps stop one frame
        // short of the end, where the view must still be active, and the last three go past it.
        const int frames = static_cast<int>(std::lround(c.clip.length * 60)) + 2;
        for (int i = 0; i < frames - 3; ++i) w.Step(kFrame);
        EXPECT_TRUE(view.activeSelf()) << c.clip.name << " ends early";
        for (int i = 0; i < 3; ++i) w.Step(kFrame);
        EXPECT_EQ(view.activeSelf(), c.shownAtEnd) << c.clip.name;
        EXPECT_FLOAT_EQ(a.GetFloat("Speed"), c.speedAtEnd) << c.clip.name;
        EXPECT_FLOAT_EQ(view.localScale().x, 1) << c.clip.name;
        EXPECT_FLOAT_EQ(view.color.a, c.alphaAtEnd) << c.clip.name;
    }
}

// A hint block shows the cell pop's end pose; a placed block plays it from its start.
TEST(GameClips, TheCellPopStartsLargerThanTheCellAndEndsAtItsSize) {
    World w;
    SpriteView& view = w.screenRoot().AddChild<SpriteView>();
    Animator& a = view.AddChild<Animator>();
    a.AddState(Clips::CellPop());
    a.Play("CellPop", 1);
    EXPECT_FLOAT_EQ(view.localScale().x, 1);
    // No Step follows either Play, so the call itself has to pose the view at the given point.
    a.Play("CellPop", 0);
    EXPECT_FLOAT_EQ(view.localScale().x, 1.2f);
}
