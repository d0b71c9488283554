#include "playfield/move_choice.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string_view>
#include <vector>

#include "tests/playfield/board_rows.h"

namespace {
BlockShape Shape(std::initializer_list<std::pair<int, int>> blocks) {
    BlockShape shape;
    for (auto [a, b] : blocks) shape[a][static_cast<size_t>(b)] = 1;
    return shape;
}

const BlockShape kSingle = Shape({{2, 2}});
const BlockShape kBar3Across = Shape({{1, 2}, {2, 2}, {3, 2}});
const BlockShape kSquare2 = Shape({{2, 2}, {3, 2}, {2, 3}, {3, 3}});

using Waiting = std::array<const BlockShape*, 3>;

struct ChoiceCase {
    const char* name;
    std::vector<std::string_view> board;
    Waiting waiting;
    std::optional<Move> move;
    friend void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }
};
class MoveChoice : public testing::TestWithParam<ChoiceCase> {};
}  // namespace

void PrintTo(const Move& m, std::ostream* os) {
    *os << "slot " << m.slot << " at (" << m.x << ", " << m.y << ")";
}

TEST_P(MoveChoice, ClearsTheMostLinesThenKeepsTheBoardOpen) {
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(ChooseMove(BoardFromRows(c.board), c.waiting), c.move);
}

INSTANTIATE_TEST_SUITE_P(
    Heuristic, MoveChoice,
    testing::Values(
        // Every corner is as open as the others: the first slot takes the first, column by
        // column, top to bottom.
        ChoiceCase{
            "TiesGoToTheFirstSlotAndAnchor", {}, {&kSingle, &kSingle, &kSingle}, Move{0, 0, 0}},
        ChoiceCase{"PlayedSlotsAreSkipped", {}, {nullptr, nullptr, &kSingle}, Move{2, 0, 0}},
        // The bar finishes the bottom row; the square would sit snugly in the corner beside it.
        ChoiceCase{"ALineBeatsAnyOpenness",
                   {"", "", "", "", "", "", "", "#####..."},
                   {&kSquare2, &kBar3Across, nullptr},
                   Move{1, 6, 7}},
        // The bar finishes row 5; the square finishes rows 6 and 7 at once.
        ChoiceCase{"TwoLinesBeatOne",
                   {"", "", "", "", "", "#####...", "######..", "######.."},
                   {&kBar3Across, &kSquare2, nullptr},
                   Move{1, 6, 6}},
        // Filling the hole at (0, 0) takes away a hole and two ragged sides: no other cell
        // leaves the board as open.
        ChoiceCase{"AHoleIsFilledFirst", {".#", "#"}, {&kSingle, nullptr, nullptr}, Move{0, 0, 0}},
        ChoiceCase{"NoneWhenNothingFits",
                   {"#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#",
                    "#.#.#.#.", ".#.#.#.#"},
                   {&kSquare2, &kBar3Across, nullptr},
                   std::nullopt}),
    [](const testing::TestParamInfo<ChoiceCase>& p) { return std::string(p.param.name); });
