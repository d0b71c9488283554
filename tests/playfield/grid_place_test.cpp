#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/gfx/particle_burst.h"
#include "playfield/clips.h"
#include "tests/playfield/playfield_fixture.h"

namespace {
using Lines = std::array<bool, 2>;

class PlaceTest : public PlayfieldTest {
public:
    Lines Place(int id, int x, int y) {
        const GameState::Outcome outcome = Drop(id, x, y);
        return {outcome.accepted, outcome.drop.lines > 0};
    }

    // A vertical bar of `n` blocks whose top lands on (0, 0).
    int BarDownColumnZero(int n) {
        // The top lands on (0, 0) only with the anchor (2, 2), where block (0, b) goes to cell (0,
        // b). Anchored at (2, 3), the bar starts at (0, 1).
        std::vector<std::pair<int, int>> blocks;
        for (int b = 0; b < n; ++b) blocks.emplace_back(0, b);
        return AddShape(blocks);
    }

    std::vector<AudioClipType> Sounds() const { return audio.played(); }
    bool PraiseShown() const { return game.textEffectRender->activeSelf(); }
    bool PopUpShown() const { return game.tGetScoreEffect->activeSelf(); }
};

// Calls `action` in its first Update, inside a frame, as the drop routine places a piece.
class DuringFrame : public Node {
public:
    explicit DuringFrame(std::function<void()> action)
        : Node("DuringFrame"), action_(std::move(action)) {}

protected:
    void Update() override {
        // The exchange empties action_ before the call begins, so later Updates find nothing to
        // run and the piece is placed just once.
        if (action_) std::exchange(action_, nullptr)();
    }

private:
    std::function<void()> action_;
};
}  // namespace

TEST_F(PlaceTest, APieceThatCompletesNothingScoresOnePerBlockAndNothingElse) {
    game.setScore(5);
    moveBlock.setBlockColor(BlockColor::BC_3);
    // A marker left on one of the covered cells, which the placement must hide.
    Cell(3, 5).hintGrid->SetActive(true);
    const int id = AddShape({{2, 2}, {3, 2}, {4, 2}});

    EXPECT_EQ(Place(id, 2, 5), (Lines{true, false}));

    EXPECT_EQ(game.score(), 8);
    for (int x = 2; x <= 4; ++x) {
        SCOPED_TRACE(x);
        const Grid& g = Cell(x, 5);
        EXPECT_TRUE(g.haveBlockCell());
        EXPECT_TRUE(g.subGrid->activeSelf());
        EXPECT_FLOAT_EQ(g.subRender->color.a, 1);
        EXPECT_EQ(g.subRender->sprite, BlockSpriteOf(BlockColor::BC_3));
        EXPECT_EQ(g.gridCol(), BlockColor::BC_3);
        EXPECT_FALSE(g.hintGrid->activeSelf());
    }
    EXPECT_TRUE(Sounds().empty());
    EXPECT_FALSE(PraiseShown());
    EXPECT_FALSE(PopUpShown());
}

TEST_F(PlaceTest, OneLineWithoutAStreakScoresTheBonusAndShowsThePopUpWithoutPraise) {
    FillRowExcept(6, {4, 5, 6, 7}, BlockColor::BC_0);
    // Blocks 0 to 3 at anchor column 6 land on 6 + 0 - 2 = 4 up to 6 + 3 - 2 = 7, exactly the gap
    // in row 6.
    const int id = AddShape({{0, 2}, {1, 2}, {2, 2}, {3, 2}});

    EXPECT_EQ(Place(id, 6, 6), (Lines{true, true}));

    EXPECT_EQ(game.score(), 4 + 10);
    EXPECT_EQ(Sounds(), std::vector<AudioClipType>{AudioClipType::AC_MATCH_1});
    EXPECT_FALSE(PraiseShown());
    EXPECT_TRUE(PopUpShown());
    EXPECT_EQ(game.tGetScoreEffect->text, "+10");
    ExpectVec(game.getScoreEffect->position(), Cell(6, 6).position());
}

namespace {
// The streak as it stands before the drop, and the word it brings for one line; an empty praise
// means that no word shows.
struct StreakCase {
    int comboBefore;
    std::optional<TextEffectType> praise;
    friend void PrintTo(const StreakCase& c, std::ostream* os) { *os << "combo " << c.comboBefore; }
};
class OneLineStreak : public PlaceTest, public testing::WithParamInterface<StreakCase> {};
}  // namespace

TEST_P(OneLineStreak, PraiseFollowsTheStreakBeforeThisDropWhileTheBonusStays) {
    FillRowExcept(0, {0}, BlockColor::BC_1);
    game.comboMatchCount = GetParam().comboBefore;

    Place(AddShape({{2, 2}}), 0, 0);

    EXPECT_EQ(game.score(), 1 + 10);
    EXPECT_EQ(PraiseShown(), GetParam().praise.has_value());
    if (GetParam().praise) {
        EXPECT_EQ(game.textEffectRender->sprite, PraiseSprite(*GetParam().praise));
    }
    // The turn moves the streak on, after the praise has read it.
    EXPECT_EQ(game.comboMatchCount, GetParam().comboBefore + 1);
}

INSTANTIATE_TEST_SUITE_P(Playfield, OneLineStreak,
                         // Every streak's praise is the board model's; these show it.
                         testing::Values(StreakCase{0, std::nullopt},
                                         StreakCase{1, TextEffectType::TE_COOL},
                                         StreakCase{3, TextEffectType::TE_EXCELENT}),
                         [](const testing::TestParamInfo<StreakCase>& p) {
                             return "ComboBefore" + std::to_string(p.param.comboBefore);
                         });

namespace {
// The rows and the column together give the line count that sets the bonus: five rows and the
// column are six lines, worth 250. Without alsoColumn the cells below the bar stay empty, so
// column 0 is no line.
struct LinesCase {
    int rows;  // completed by a bar down column 0
    bool alsoColumn;
    int comboBefore;
    int bonus;
    TextEffectType praise;
    friend void PrintTo(const LinesCase& c, std::ostream* os) {
        *os << c.rows << " rows" << (c.alsoColumn ? " and a column" : "");
    }
};
class SeveralLines : public PlaceTest, public testing::WithParamInterface<LinesCase> {};
}  // namespace

TEST_P(SeveralLines, BonusAndPraiseGoByTheLineCountWhateverTheStreak) {
    const LinesCase& c = GetParam();
    for (int y = 0; y < c.rows; ++y) FillRowExcept(y, {0}, BlockColor::BC_2);
    if (c.alsoColumn) {
        for (int y = c.rows; y < 8; ++y) Fill(0, y, BlockColor::BC_2);
    }
    game.comboMatchCount = c.comboBefore;

    EXPECT_EQ(Place(BarDownColumnZero(c.rows), 2, 2), (Lines{true, true}));

    EXPECT_EQ(game.score(), c.rows + c.bonus);
    EXPECT_EQ(Sounds(), std::vector<AudioClipType>{AudioClipType::AC_MATCH_1});
    EXPECT_TRUE(PraiseShown());
    EXPECT_EQ(game.textEffectRender->sprite, PraiseSprite(c.praise));
    EXPECT_EQ(game.tGetScoreEffect->text, "+" + std::to_string(c.bonus));
}

// One line at streak 3 brings TE_EXCELENT, yet three lines at streak 3 bring TE_GOOD; one line at
// streak 1 brings TE_COOL, yet five lines bring TE_EXCELENT. Praise taken from the streak would
// fail both of those cases.
INSTANTIATE_TEST_SUITE_P(Playfield, SeveralLines,
                         testing::Values(LinesCase{2, false, 0, 30, TextEffectType::TE_GOOD},
                                         LinesCase{3, false, 3, 60, TextEffectType::TE_GOOD},
                                         LinesCase{4, false, 0, 100, TextEffectType::TE_EXCELENT},
                                         LinesCase{5, false, 1, 150, TextEffectType::TE_EXCELENT},
                                         LinesCase{5, true, 0, 250, TextEffectType::TE_EXCELENT}),
                         [](const testing::TestParamInfo<LinesCase>& p) {
                             return std::to_string(p.param.rows) + "Rows" +
                                    (p.param.alsoColumn ? "AndAColumn" : "");
                         });

TEST_F(PlaceTest, SevenLinesEarnNothingButStillClear) {
    // A 5 x 5 square on the top-left corner completes rows 0-4 and columns 0 and 1.
    for (int y = 0; y < 5; ++y) {
        for (int x = 5; x < 8; ++x) Fill(x, y, BlockColor::BC_0);
    }
    for (int x = 0; x < 2; ++x) {
        for (int y = 5; y < 8; ++y) Fill(x, y, BlockColor::BC_0);
    }
    std::vector<std::pair<int, int>> square;
    for (int a = 0; a < 5; ++a) {
        for (int b = 0; b < 5; ++b) square.emplace_back(a, b);
    }

    EXPECT_EQ(Place(AddShape(square), 2, 2), (Lines{true, true}));

    // The 25 blocks earn a point each and seven lines add no bonus, although six earn 250. The
    // sound, the praise and the pop-up stay away along with the bonus.
    EXPECT_EQ(game.score(), 25);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_FALSE(PraiseShown());
    EXPECT_FALSE(PopUpShown());
    // Every block on the board lies in one of the seven lines.
    Frames(60);
    for (Grid* g : game.listAllGrids) {
        EXPECT_FALSE(g->haveBlockCell()) << "(" << g->X << ", " << g->Y << ")";
    }
}

TEST_F(PlaceTest, AMissingPraiseSpriteSkipsOnlyThePraise) {
    // With the list empty there is no sprite for the praise. The rest of the scoring must still
    // run: two blocks and 30 for two rows.
    texts.listTextEffectStruct.clear();
    for (int y = 0; y < 2; ++y) FillRowExcept(y, {0}, BlockColor::BC_2);

    Place(BarDownColumnZero(2), 2, 2);

    EXPECT_FALSE(PraiseShown());
    EXPECT_EQ(game.score(), 2 + 30);
    EXPECT_EQ(Sounds(), std::vector<AudioClipType>{AudioClipType::AC_MATCH_1});
    EXPECT_TRUE(PopUpShown());
}

TEST_F(PlaceTest, ARowAndColumnThroughOneCellClearOutwardsFromIt) {
    FillRowExcept(3, {5}, BlockColor::BC_0);
    FillColumnExcept(5, {3}, BlockColor::BC_1);

    EXPECT_EQ(Place(AddShape({{2, 2}}), 5, 3), (Lines{true, true}));
    EXPECT_EQ(game.score(), 1 + 30);

    auto filled = [this](int x, int y) { return Cell(x, y).haveBlockCell(); };
    EXPECT_TRUE(filled(5, 3)) << "nothing clears while the piece is placed";
    Frames(1);
    EXPECT_FALSE(filled(5, 3));
    EXPECT_TRUE(filled(4, 3) && filled(6, 3) && filled(5, 2) && filled(5, 4));
    // The cell farthest along the lines is the fifteenth: 14 x 0.05 s after the drop.
    Frames(40);
    // This is frame 41, and 14 x 0.05 s is 0.7 s, or 42 frames. So (0, 3), five cells from the
    // crossing, is still filled while (5, 7), four cells away, has gone.
    EXPECT_TRUE(filled(0, 3));
    EXPECT_FALSE(filled(5, 7));
    Frames(2);
    EXPECT_FALSE(filled(0, 3));
}

TEST_F(PlaceTest, ARowCompletedAtItsLeftEndClearsRightwardsEveryTwentiethOfASecond) {
    FillRowExcept(4, {0}, BlockColor::BC_0);
    Place(AddShape({{2, 2}}), 0, 4);

    // Zero means not yet cleared, so frames count from 1. The cell at x waits x * 0.05 s, or 3x
    // frames: x = 7 goes on frame 21, and x = 0, with no wait at all, goes on the first frame.
    std::array<int, 8> clearedOnFrame{};
    for (int frame = 1; frame <= 30; ++frame) {
        Frames(1);
        for (int x = 0; x < 8; ++x) {
            if (clearedOnFrame[static_cast<size_t>(x)] == 0 && !Cell(x, 4).haveBlockCell()) {
                clearedOnFrame[static_cast<size_t>(x)] = frame;
            }
        }
    }
    EXPECT_EQ(clearedOnFrame, (std::array<int, 8>{1, 3, 6, 9, 12, 15, 18, 21}));
}

TEST_F(PlaceTest, AZeroDelayClearWaitsForTheNextFrameEvenWhenPlacedMidFrame) {
    FillRowExcept(2, {7}, BlockColor::BC_0);
    const int id = AddShape({{2, 2}});
    // The piece is placed inside the first frame's Update, so its clear is scheduled while that
    // frame still runs. The same frame must not carry it out, or the block would vanish without
    // having been seen in place.
    world.screenRoot().AddChild<DuringFrame>([this, id] { Place(id, 7, 2); });

    Frames(1);
    EXPECT_TRUE(Cell(7, 2).subGrid->activeSelf());
    EXPECT_TRUE(Cell(7, 2).haveBlockCell());
    Frames(1);
    EXPECT_FALSE(Cell(7, 2).haveBlockCell());
}

TEST_F(PlaceTest, CellsWaitingForTheirClearStillBlockAndKeepTheirLook) {
    FillRowExcept(1, {0}, BlockColor::BC_1);
    moveBlock.setBlockColor(BlockColor::BC_3);
    const int single = AddShape({{2, 2}});
    Place(single, 0, 1);
    Frames(1);

    EXPECT_TRUE(Cell(7, 1).subGrid->activeSelf());
    // The cell (7, 1) is the last of eight and clears on frame 21. On frame 1 it still counts as
    // filled and refuses a single block.
    EXPECT_FALSE(Cell(7, 1).Init(single, Grid::InitMode::Check)[0]);

    Frames(30);
    const Grid& g = Cell(7, 1);
    EXPECT_FALSE(g.haveBlockCell());
    EXPECT_FALSE(g.subGrid->activeSelf());
    // Clearing empties the cell and hides the block but leaves its sprite, colour and alpha as
    // they were. Whether a cell is filled must therefore be asked of haveBlockCell, not read from
    // its look.
    EXPECT_EQ(g.subRender->sprite, BlockSpriteOf(BlockColor::BC_1));
    EXPECT_EQ(g.gridCol(), BlockColor::BC_1);
    EXPECT_FLOAT_EQ(g.subRender->color.a, 1);
    EXPECT_TRUE(Cell(7, 1).Init(single, Grid::InitMode::Check)[0]);
}

TEST_F(PlaceTest, EachClearedCellBurstsBesideTheBoardForTwoSeconds) {
    FillRowExcept(0, {0}, BlockColor::BC_1);
    Place(AddShape({{2, 2}}), 0, 0);

    Frames(1);
    ASSERT_EQ(Bursts(), 1);
    const Node* first = nullptr;
    for (const auto& child : world.screenRoot().children()) {
        if (dynamic_cast<const ParticleBurst*>(child.get()) != nullptr) first = child.get();
    }
    ExpectVec(first->position(), Cell(0, 0).position());
    Frames(20);
    EXPECT_EQ(Bursts(), 8);
    // The first burst went 2 s after it came; the last goes 2 s after the last cell cleared.
    Frames(100);
    // On frame 121 the burst from frame 1 has had its 120 frames, while the one from frame 3 lasts
    // until 123. On frame 142 the last burst, from frame 21, is past its end at 141.
    EXPECT_EQ(Bursts(), 7);
    Frames(21);
    EXPECT_EQ(Bursts(), 0);
}

TEST_F(PlaceTest, BurstsTakeThePlacedPiecesColourNotTheCells) {
    // BC_5 has no break effect; the row's own BC_1 blocks have one.
    FillRowExcept(0, {0}, BlockColor::BC_1);
    moveBlock.setBlockColor(BlockColor::BC_5);
    Place(AddShape({{2, 2}}), 0, 0);

    Frames(30);
    EXPECT_EQ(Bursts(), 0);
    for (int x = 0; x < 8; ++x) EXPECT_FALSE(Cell(x, 0).haveBlockCell());
}

TEST_F(PlaceTest, TheScorePopUpStartsOverAtEachNewCell) {
    auto& animator = game.tGetScoreEffect->AddChild<Animator>();
    animator.AddState(Clips::PopAndFade());
    game.setScore(7);

    // The bonus is the turn's: the pop-up only shows it.
    Cell(2, 2).CreateScoreEffect(30);
    EXPECT_EQ(game.score(), 7);
    EXPECT_EQ(game.tGetScoreEffect->text, "+30");
    EXPECT_TRUE(PopUpShown());
    ExpectVec(game.getScoreEffect->position(), Cell(2, 2).position());

    Frames(20);
    ASSERT_GT(animator.normalizedTime(), 0.f);
    Cell(6, 1).CreateScoreEffect(100);
    EXPECT_EQ(game.score(), 7);
    EXPECT_EQ(game.tGetScoreEffect->text, "+100");
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.f);
    ExpectVec(game.getScoreEffect->position(), Cell(6, 1).position());
}

TEST_F(PlaceTest, APraiseWordStillShowingStartsOverForTheNextOne) {
    auto& animator = game.textEffectRender->AddChild<Animator>();
    animator.AddState(Clips::PopAndFade());
    game.comboMatchCount = 1;
    FillRowExcept(0, {0}, BlockColor::BC_1);
    Place(BarDownColumnZero(1), 2, 2);
    ASSERT_TRUE(PraiseShown());

    Frames(40);  // most of the first word's showing has gone by
    ASSERT_GT(animator.normalizedTime(), 0.f);
    FillRowExcept(1, {0}, BlockColor::BC_1);
    // Anchor row 3 puts the bar on (0, 1) and (0, 2). It completes row 1 but not column 0, so this
    // is again one line at streak 1, which brings praise.
    Place(BarDownColumnZero(2), 2, 3);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.f);
}

TEST_F(PlaceTest, TheLineCheckNamesTheCellsOfTheFullLinesThroughACellInClearOrder) {
    FillRowExcept(3, {}, BlockColor::BC_0);
    FillColumnExcept(5, {}, BlockColor::BC_2);

    const std::vector<Grid*> cross = game.CheckMatch(Cell(5, 3));
    const std::vector<BoardCell> order = game.model().LinesThrough(5, 3);
    // Eight cells of the row and eight of the column, with the shared one counted once. Through
    // (0, 3) only the row is full, which gives eight, and through (0, 0) neither line is.
    ASSERT_EQ(cross.size(), 15u);
    ASSERT_EQ(order.size(), cross.size());
    for (size_t i = 0; i < cross.size(); ++i) EXPECT_EQ(cross[i], &Cell(order[i].x, order[i].y));
    EXPECT_EQ(cross.front(), &Cell(5, 3));

    EXPECT_EQ(game.CheckMatch(Cell(0, 3)).size(), 8u);
    EXPECT_TRUE(game.CheckMatch(Cell(0, 0)).empty());
}
