/*
 * Plays one game as a loop over three slots: test for a fit, choose a drop, place it, score it,
 * clear its lines and deal again when due. `outcome.score` steers the loop as well as reporting
 * it, since each deal takes its tier from the score reached so far.
 */
#include "balance/rules_game.h"

#include <algorithm>
#include <optional>

#include "boot/piece_generator.h"
#include "playfield/move_choice.h"

GameOutcome PlayRulesGame(const PieceCatalogue& catalogue, const Dealer& deal, int moveLimit,
                          TierTally& dealt) {
    GameOutcome outcome;
    BoardModel board;
    int combo = 0;
    BoardModel::Deal waiting;
    std::array<const BlockShape*, BoardModel::kPiecesPerDeal> shapes{};
    auto dealNew = [&] {
        const auto tier = static_cast<std::size_t>(PieceGenerator::TierOfScore(outcome.score));
        waiting = deal(outcome.score);
        outcome.tiersReached |= static_cast<uint16_t>(1u << tier);
        dealt[tier] += BoardModel::kPiecesPerDeal;
        for (std::size_t k = 0; k < shapes.size(); ++k)
            shapes[k] = &catalogue.Shape(waiting.ids[k]);
    };
    dealNew();
    for (;;) {
        const bool anyFits = std::any_of(shapes.begin(), shapes.end(), [&](const BlockShape* s) {
            return s != nullptr && board.FitsAnywhere(*s);
        });
        if (!anyFits) break;
        // Tested after the fit, so a game that runs out of room exactly at its last allowed move
        // counts as ended, not cut off.
        if (outcome.moves >= moveLimit) {
            outcome.cutOff = true;
            break;
        }
        // Some piece fits, so the player has a drop; were it ever to find none, that too ends it.
        const std::optional<Move> move = ChooseMove(board, shapes);
        if (!move) break;
        const BoardModel::Drop drop =
            board.Place(*shapes[move->slot], move->x, move->y, waiting.colors[move->slot]);
        if (drop.placed.empty()) {
            outcome.cutOff = true;
            break;
        }
        outcome.score = BoardModel::AddScore(outcome.score, BoardModel::BlockPoints(drop));
        outcome.score =
            BoardModel::AddScore(outcome.score, BoardModel::RewardFor(drop.lines, combo).bonus);
        // The bonus above is taken with the streak as it stood before this drop, so `combo` may
        // change only now.
        combo = BoardModel::NextCombo(combo, drop.lines > 0);
        board.ClearAtOnce(drop);
        ++outcome.moves;
        // The slot is emptied, not removed, so the others keep the index that pairs them with
        // `waiting.colors`.
        shapes[move->slot] = nullptr;
        const auto left = std::count_if(shapes.begin(), shapes.end(),
                                        [](const BlockShape* s) { return s != nullptr; });
        if (BoardModel::DealDue(static_cast<int>(left))) dealNew();
    }
    return outcome;
}
