#include "balance/rules_game.h"

#include "boot/piece_generator.h"
#include "playfield/game_state.h"
#include "playfield/move_choice.h"

GameOutcome PlayRulesGame(const PieceCatalogue& catalogue, const Dealer& deal, int moveLimit,
                          TierTally& dealt) {
    GameOutcome outcome;
    GameState game;
    auto dealNew = [&] {
        const auto tier = static_cast<std::size_t>(PieceGenerator::TierOfScore(game.score));
        game.Deal(deal(game.score), catalogue);
        outcome.tiersReached |= static_cast<uint16_t>(1u << tier);
        dealt[tier] += GameState::kSlots;
    };
    dealNew();
    while (!game.CheckLost()) {
        if (outcome.moves >= moveLimit) {
            outcome.cutOff = true;
            break;
        }
        std::array<const BlockShape*, GameState::kSlots> waiting{};
        for (std::size_t k = 0; k < waiting.size(); ++k) waiting[k] = game.WaitingShape(k);
        // Some piece fits, so the player has a drop; were it ever to find none, that too ends it.
        const std::optional<Move> move = ChooseMove(game.board, waiting);
        if (!move) break;
        const GameState::Outcome drop = game.Drop(move->slot, move->x, move->y);
        if (!drop.accepted) {
            outcome.cutOff = true;
            break;
        }
        // No screen shows the clears: the lines go at once.
        game.FinishClears();
        ++outcome.moves;
        if (drop.dealDue) dealNew();
    }
    outcome.score = game.score;
    return outcome;
}
