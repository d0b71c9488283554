#include "balance/rules_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "balance/simulation.h"
#include "boot/piece_generator.h"

namespace {
// Ids of the shipped catalogue (content/pieces.txt).
constexpr int kSingle = 0;
constexpr int kBar4Across = 5;
constexpr int kSquare2 = 9;
constexpr int kSquare3 = 10;

const SimulationContent& Shipped() {
    static const SimulationContent content = LoadSimulationContent(TESSARO_CONTENT_DIR);
    return content;
}

// Deals the sets in order, then the last one again and again.
Dealer Scripted(std::vector<std::array<int, 3>> sets, std::vector<int>* scores = nullptr) {
    return [sets = std::move(sets), scores, next = std::size_t{0}](int score) mutable {
        if (scores != nullptr) scores->push_back(score);
        BoardModel::Deal deal;
        deal.ids = sets[std::min(next++, sets.size() - 1)];
        return deal;
    };
}
}  // namespace

// Worked by hand. The first square takes the top left corner (the fewest ragged sides), the next
// two pack against it (below, then to its right), the fourth fills the 3 x 3 between them; then
// the board is 6 x 6 blocks in a corner and strips two wide, where no square fits: 4 drops of 9
// blocks, no line, two deals.
TEST(RulesGame, SquaresOfThreeFillACornerAndTheGameEnds) {
    TierTally dealt{};
    const GameOutcome game =
        PlayRulesGame(Shipped().catalogue, Scripted({{kSquare3, kSquare3, kSquare3}}),
                      kSimulationMoveLimit, dealt);
    EXPECT_EQ(game.score, 36);
    EXPECT_EQ(game.moves, 4);
    EXPECT_FALSE(game.cutOff);
    EXPECT_EQ(game.tiersReached, 1u);
    EXPECT_EQ(dealt[0], 6u);
}

// Worked by hand: the first bar lies in the top left corner, the second finishes the top row
// (4 + 4 points and the bonus of one line, 10) and clears it, and the third takes the empty
// board's first corner again: 22, and the next deal comes at that score.
TEST(RulesGame, ScoresABlockAPointAndALineItsBonusAndDealsAtTheScoreReached) {
    TierTally dealt{};
    std::vector<int> dealtAt;
    const GameOutcome game = PlayRulesGame(
        Shipped().catalogue,
        Scripted({{kBar4Across, kBar4Across, kBar4Across}, {kSingle, kSingle, kSingle}}, &dealtAt),
        3, dealt);
    EXPECT_EQ(game.score, 22);
    EXPECT_EQ(game.moves, 3);
    // Pieces still fit when the limit is reached: the game did not end by itself.
    EXPECT_TRUE(game.cutOff);
    EXPECT_EQ(dealtAt, (std::vector<int>{0, 22}));
}

// The heuristic looks at every waiting piece: a single in the corner leaves the board more open
// than a bar there, so it goes first, and the bars then lie beside it where no line can close.
TEST(RulesGame, TheOpenestDropOfAnyWaitingPieceGoesFirst) {
    TierTally dealt{};
    const GameOutcome game = PlayRulesGame(
        Shipped().catalogue, Scripted({{kBar4Across, kBar4Across, kSingle}}), 3, dealt);
    EXPECT_EQ(game.score, 1 + 4 + 4);
}

// Squares of two clear lines for ever on an empty board; the limit stops the game, and the tiers
// its deals were made at are the ones its score passed through.
TEST(RulesGame, AGameThatNeverEndsStopsAtTheLimitWithTheTiersItPassed) {
    TierTally dealt{};
    std::vector<int> dealtAt;
    const GameOutcome game = PlayRulesGame(
        Shipped().catalogue, Scripted({{kSquare2, kSquare2, kSquare2}}, &dealtAt), 300, dealt);
    EXPECT_TRUE(game.cutOff);
    EXPECT_EQ(game.moves, 300);
    EXPECT_GT(game.score, 300 * 4);
    // A deal after every third drop, the one after the last drop included.
    ASSERT_EQ(dealtAt.size(), 101u);
    uint16_t tiers = 0;
    for (int score : dealtAt)
        tiers |= static_cast<uint16_t>(1u << PieceGenerator::TierOfScore(score));
    EXPECT_EQ(game.tiersReached, tiers);
    EXPECT_TRUE(game.tiersReached & (1u << 5)) << "a score above 1000 was dealt at";
    uint64_t pieces = 0;
    for (uint64_t n : dealt) pieces += n;
    EXPECT_EQ(pieces, 303u);
}

// The play screen refuses a drop that places nothing; a shape without blocks fits everywhere and
// leaves the board most open, so the player would drop it for ever. The game stops at once.
TEST(RulesGame, APieceWithoutBlocksStopsTheGameInsteadOfLoopingForEver) {
    PieceCatalogue catalogue = Shipped().catalogue;
    catalogue.listBlockData[kSingle] = std::make_shared<const BlockShape>();
    TierTally dealt{};
    const GameOutcome game = PlayRulesGame(catalogue, Scripted({{kSingle, kSquare2, kSquare2}}),
                                           kSimulationMoveLimit, dealt);
    EXPECT_TRUE(game.cutOff);
    EXPECT_EQ(game.moves, 0);
    EXPECT_EQ(game.score, 0);
}
