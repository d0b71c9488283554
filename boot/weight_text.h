#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "boot/tier_arrays.h"

// The weight text (format in docs/content.md): line 0 a header, then line k the weights of piece
// id k - 1, a label cell and one cell per tier, split at commas.

// A line that carries weights: one with a comma, after the header.
struct WeightLine {
    // Counted from 0, the header; the line of piece id index - 1.
    int index = 0;
    // Cells 1 to 10 as they stand, white space included; fewer when the line is short.
    std::vector<std::string_view> tierCells;
};

// Every weight line of the text, in order, including those past the tier arrays' 96 entries.
std::vector<WeightLine> SplitWeightLines(std::string_view text);

// A cell's weight: white space, an optional sign, digits, optionally a point and more digits,
// white space. Anything else, or a value a float cannot hold, is no weight.
std::optional<float> ParseWeight(std::string_view cell);

// Stores each weight where the text puts it: cell j of line k into entry k - 1 of tier j - 1.
// Tiers a short line has no cell for keep their value; so does a cell that is no weight. Lines
// past entry 96 are dropped. Never throws; a text's errors are found by checking it at load.
void ParseDataPercent(std::string_view text, TierArrays& tiers);
