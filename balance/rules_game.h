#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "boot/piece_catalogue.h"
#include "boot/tier_arrays.h"
#include "playfield/board_model.h"

// What one game came to.
struct GameOutcome {
    int score = 0;
    // Drops made.
    int moves = 0;
    // Bit t is set when a piece of the game was dealt at the odds of tier t.
    uint16_t tiersReached = 0;
    // The game did not end by itself: it was still going at the move limit, or the player's
    // drop placed no block (a shape without blocks, which the play screen never takes).
    bool cutOff = false;

    bool operator==(const GameOutcome&) const = default;
};

// Pieces dealt at the odds of each tier.
using TierTally = std::array<uint64_t, kTierCount>;

// The next three pieces, dealt at the score the game has reached.
using Dealer = std::function<BoardModel::Deal(int score)>;

// One game of the built-in player on the rules alone, from an empty board at score 0 to the
// first moment no waiting piece fits anywhere: the play screen's own turn (GameState) without the
// pictures and the waits, the drop ChooseMove picks, the lines cleared at once, a new deal once
// all three are played. `catalogue` gives the shapes of the ids dealt; every piece dealt is added
// to `dealt` under the tier of the score at its deal.
GameOutcome PlayRulesGame(const PieceCatalogue& catalogue, const Dealer& deal, int moveLimit,
                          TierTally& dealt);
