/*
 * Steps the playfield frame by frame through a cell's two animations, the game-over fade and the
 * pop-in, and checks the state each leaves behind. The scheduler's running count tells whether an
 * effect has ended or still goes on.
 */
#include "tests/playfield/playfield_fixture.h"

namespace {
class GridEffectTest : public PlayfieldTest {
public:
    GridEffectTest() { Frames(1); }
};
}  // namespace

TEST_F(GridEffectTest, TheGameOverFadeTakesTheBlockToTransparentInOneSecondAndKeepsItFilled) {
    Fill(2, 2, BlockColor::BC_0);
    Grid& g = Cell(2, 2);

    g.SetGridLose();
    // SetGridLose makes the first pass itself, so 29 frames bring the count to thirty and alpha to
    // 0.5.
    Frames(29);
    // Thirty passes of a sixtieth of a second each.
    EXPECT_NEAR(g.subRender->color.a, 1 - 30.0 / 60, 1e-4);
    EXPECT_FLOAT_EQ(g.subRender->color.r, 1);

    Frames(32);
    EXPECT_FLOAT_EQ(g.subRender->color.a, 0);
    EXPECT_TRUE(g.haveBlockCell());
    EXPECT_TRUE(g.subGrid->activeSelf());
    EXPECT_EQ(world.scheduler().RunningCount(), 0u);
}

TEST_F(GridEffectTest, TheFadeOfAnEmptyCellEndsAtOnceAndLeavesItsTint) {
    Grid& g = Cell(4, 1);
    g.subRender->color = {1, 1, 1, 0.3f};

    g.SetGridLose();

    EXPECT_EQ(world.scheduler().RunningCount(), 0u);
    EXPECT_FLOAT_EQ(g.subRender->color.a, 0.3f);
}

TEST_F(GridEffectTest, ABlockHiddenDuringItsFadeStopsFading) {
    Fill(0, 6, BlockColor::BC_2);
    Grid& g = Cell(0, 6);
    g.SetGridLose();
    Frames(10);
    const float alpha = g.subRender->color.a;
    g.subGrid->SetActive(false);

    Frames(1);

    EXPECT_EQ(world.scheduler().RunningCount(), 0u);
    EXPECT_FLOAT_EQ(g.subRender->color.a, alpha);
}

TEST_F(GridEffectTest, TheCellPopsInFromNothingAndASecondCallStartsItOver) {
    Grid& g = Cell(7, 3);
    g.AppearEffect();
    Frames(5);
    EXPECT_NEAR(g.localScale().x, 6.0 / 12, 1e-4);

    g.AppearEffect();
    EXPECT_NEAR(g.localScale().x, 1.0 / 12, 1e-4);
    EXPECT_EQ(world.scheduler().RunningCount(), 1u);

    // The second call made step 1 of 12, so 13 more frames go past the end; the zero tolerance
    // asks for a scale of exactly 1.
    Frames(13);
    ExpectVec(g.localScale(), {1, 1, 1}, 0);
    EXPECT_EQ(world.scheduler().RunningCount(), 0u);
}
