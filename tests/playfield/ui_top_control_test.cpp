#include "screens/ui_top_control.h"

#include <gtest/gtest.h>

#include "tests/playfield/playfield_fixture.h"

namespace {
struct UITopControlTest : PlayfieldTest {
    UITopControl& bar = world.screenRoot().AddChild<UITopControl>(game);
    Animator& ani = bar.AddChild<Animator>();

    UITopControlTest() {
        // With a length of 1 second the normalized time equals the seconds played: 30 frames give
        // about 0.5 and 6 frames 0.1.
        AnimationClip show;
        show.name = "Show";
        show.length = 1;
        show.curves = {{AnimationClip::Property::Scale, {{0, 0}, {1, 1}}}};
        ani.AddState(show);
        bar.ani = &ani;
    }
};
}  // namespace

TEST_F(UITopControlTest, StopAniHoldsThePoseAndRestartPlaysFromTheStart) {
    Frames(30);
    bar.StopAni();
    const float held = ani.normalizedTime();
    EXPECT_GT(held, 0.4f);
    Frames(10);
    EXPECT_FLOAT_EQ(ani.normalizedTime(), held);

    ani.SetInteger("State", 2);
    bar.RestartAnimation();
    EXPECT_EQ(ani.GetFloat("Speed"), 1);
    EXPECT_EQ(ani.GetInteger("State"), 0);
    EXPECT_EQ(ani.normalizedTime(), 0);
    Frames(6);
    EXPECT_NEAR(ani.normalizedTime(), 0.1f, 1e-3f);
}

TEST_F(UITopControlTest, ABarWithoutAnimationIgnoresBoth) {
    bar.ani = nullptr;
    bar.RestartAnimation();
    bar.StopAni();
    EXPECT_EQ(ani.GetFloat("Speed"), 1);
}

TEST_F(UITopControlTest, ShowsTheScoresItIsGivenAndABarWithoutLabelsIgnoresThem) {
    TopBar& shown = bar;
    TextLabel& score = bar.AddChild<TextLabel>("tScore");
    TextLabel& best = bar.AddChild<TextLabel>("tBest");
    shown.ShowScore(1234);
    shown.ShowBest(5);
    EXPECT_EQ(score.text, "");
    EXPECT_EQ(best.text, "");
    EXPECT_EQ(bar.State(), nlohmann::ordered_json::parse(
                               R"({"score": "", "best": "", "isShowingPauseMenu": false})"));

    bar.tScore = &score;
    bar.tBest = &best;
    shown.ShowScore(1234);
    shown.ShowBest(5);
    EXPECT_EQ(score.text, "1234");
    EXPECT_EQ(best.text, "5");

    EXPECT_FALSE(shown.pauseMenuShowing());
    bar.isShowingPauseMenu = true;
    EXPECT_TRUE(shown.pauseMenuShowing());
    EXPECT_EQ(bar.State(), nlohmann::ordered_json::parse(
                               R"({"score": "1234", "best": "5", "isShowingPauseMenu": true})"));
}
