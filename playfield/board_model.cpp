/*
 * Holds the rules of the board: where a shape fits, which lines a drop completes and what they
 * earn. Place fills the cells and records the completed lines but leaves them filled; ClearAtOnce
 * empties them afterwards from the Drop it returned. The scoring, combo and deal functions work
 * only on what they are passed.
 */
#include "playfield/board_model.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "engine/core/random.h"

namespace {
// The bonus for 1 … 6 lines completed by one drop; more lines than that earn nothing.
constexpr int kLineBonus[] = {10, 30, 60, 100, 150, 250};
// Has to equal the length of kLineBonus, which RewardFor indexes with it as the bound.
constexpr int kMaxRewardedLines = 6;

// One line earns praise by the streak of clearing drops before it; more lines earn it outright.
std::optional<TextEffectType> Praise(int lines, int comboBefore) {
    // Two or three lines are TE_GOOD whatever the streak, four or more TE_EXCELENT.
    if (lines > 1) return lines <= 3 ? TextEffectType::TE_GOOD : TextEffectType::TE_EXCELENT;
    if (comboBefore <= 0) return std::nullopt;
    if (comboBefore == 1) return TextEffectType::TE_COOL;
    return comboBefore == 2 ? TextEffectType::TE_GOOD : TextEffectType::TE_EXCELENT;
}

template <typename Key>
void SortBy(std::vector<BoardCell>& cells, Key key) {
    // std::sort is not stable, so cells with equal keys come in no particular order.
    std::sort(cells.begin(), cells.end(),
              [&key](const BoardCell& a, const BoardCell& b) { return key(a) < key(b); });
}
}  // namespace

void BoardModel::Fill(int x, int y, BlockColor color) {
    At(x, y) = {true, color};
}

bool BoardModel::Fits(const BlockShape& shape, int x, int y) const {
    for (int a = 0; a < BlockShape::kSize; ++a) {
        for (int b = 0; b < BlockShape::kSize; ++b) {
            if (!shape.HasBlock(a, b)) continue;
            // The shape entry (kReference, kReference) lands on (x, y), so an anchor may itself be
            // an empty entry of the shape.
            const int cx = x + a - BlockShape::kReference, cy = y + b - BlockShape::kReference;
            // The board test comes first, so Filled is asked only about cells that exist.
            if (!OnBoard(cx, cy) || Filled(cx, cy)) return false;
        }
    }
    return true;
}

bool BoardModel::FitsAnywhere(const BlockShape& shape) const {
    for (int x = 0; x < kSize; ++x) {
        for (int y = 0; y < kSize; ++y) {
            if (Fits(shape, x, y)) return true;
        }
    }
    return false;
}

// Goes column by column from the left and stops at `limit`; a caller who only needs to know
// whether there are two anchors can pass 2.
std::vector<BoardCell> BoardModel::Anchors(const BlockShape& shape, std::size_t limit) const {
    std::vector<BoardCell> anchors;
    for (int x = 0; x < kSize && anchors.size() < limit; ++x) {
        for (int y = 0; y < kSize && anchors.size() < limit; ++y) {
            if (Fits(shape, x, y)) anchors.push_back({x, y});
        }
    }
    return anchors;
}

std::vector<BoardCell> BoardModel::LinesThrough(int x, int y) const {
    // Most blocks complete no line: they are answered without building any list.
    bool rowFull = true, columnFull = true;
    for (int i = 0; i < kSize; ++i) {
        rowFull = rowFull && Filled(i, y);
        columnFull = columnFull && Filled(x, i);
    }
    if (!rowFull && !columnFull) return {};
    std::vector<BoardCell> row, column;
    for (int i = 0; i < kSize; ++i) {
        if (Filled(i, y)) row.push_back({i, y});
        if (Filled(x, i)) column.push_back({x, i});
    }
    const auto full = static_cast<std::size_t>(kSize);
    // The crossing cell is in both lists and is added once, which makes 8 + 7 = 15 cells.
    if (row.size() == full && column.size() == full) {
        for (const BoardCell& c : row) {
            if (c != BoardCell{x, y}) column.push_back(c);
        }
        // Each cell shares its x or y with the crossing, so this is its distance along the line.
        // From (3, 5), cell (6, 5) gets |11 - 8| = 3.
        SortBy(column, [x, y](const BoardCell& c) { return std::abs((c.x + c.y) - (x + y)); });
        return column;
    }
    if (row.size() == full) {
        SortBy(row, [x](const BoardCell& c) { return std::abs(c.x - x); });
        return row;
    }
    if (column.size() == full) {
        SortBy(column, [y](const BoardCell& c) { return std::abs(c.y - y); });
        return column;
    }
    return {};
}

// Lines are looked for after each single block, so a line turns up at the block that fills its
// last gap. The remaining blocks of the shape go into cells that were empty and so lie outside
// that line, which is why no line is counted twice.
BoardModel::Drop BoardModel::Place(const BlockShape& shape, int x, int y, BlockColor color) {
    Drop drop;
    // A piece that does not fit leaves the board as it was and gives a Drop with nothing placed.
    if (!Fits(shape, x, y)) return drop;
    for (int a = 0; a < BlockShape::kSize; ++a) {
        for (int b = 0; b < BlockShape::kSize; ++b) {
            if (!shape.HasBlock(a, b)) continue;
            const BoardCell cell{x + a - BlockShape::kReference, y + b - BlockShape::kReference};
            Fill(cell.x, cell.y, color);
            drop.placed.push_back(cell);
            std::vector<BoardCell> order = LinesThrough(cell.x, cell.y);
            if (order.empty()) continue;
            // More than one line's worth of cells: the row and the column through this block.
            drop.lines += order.size() > static_cast<std::size_t>(kSize) ? 2 : 1;
            // `order` is moved away here, so its size has to be read before.
            drop.clears.push_back({cell, std::move(order)});
        }
    }
    return drop;
}

std::vector<BoardCell> BoardModel::CellsCompletedBy(const BlockShape& shape, int x, int y) const {
    // The trial drop happens on a copy, and its colour does not matter. A cell where two lines
    // completed by different blocks cross appears twice in the result.
    BoardModel after = *this;
    std::vector<BoardCell> cells;
    // The loop keeps the temporary Drop alive until it ends, because it binds to a member of it.
    for (const LineClear& clear : after.Place(shape, x, y, BlockColor::BC_0).clears) {
        cells.insert(cells.end(), clear.order.begin(), clear.order.end());
    }
    return cells;
}

void BoardModel::ClearAtOnce(const Drop& drop) {
    for (const LineClear& clear : drop.clears) {
        // Emptying waits until the whole piece is placed; otherwise a row cleared early could
        // break a column that a later block completes.
        for (const BoardCell& c : clear.order) Empty(c.x, c.y);
    }
}

BoardModel::Reward BoardModel::RewardFor(int lines, int comboBefore) {
    // No lines, or more than six, gives the default Reward. Two lines give 30 and TE_GOOD.
    if (lines < 1 || lines > kMaxRewardedLines) return {};
    return {kLineBonus[lines - 1], Praise(lines, comboBefore), true};
}

int BoardModel::AddScore(int score, int points) {
    // Added in 64 bits, since two large ints could overflow before the clamp sees them.
    const int64_t sum = int64_t{score} + int64_t{points};
    return static_cast<int>(std::clamp<int64_t>(sum, 0, INT_MAX));
}

int BoardModel::NextCombo(int combo, bool completedLine) {
    if (!completedLine) return 0;
    // Stays at INT_MAX instead of overflowing.
    return combo < INT_MAX ? combo + 1 : combo;
}

void BoardModel::ShuffleColors(std::vector<BlockColor>& colors, Random& random) {
    std::vector<std::pair<float, BlockColor>> keyed;
    keyed.reserve(colors.size());
    // One random key is drawn per colour, in list order, so the same random sequence gives the
    // same shuffle.
    for (BlockColor c : colors) keyed.emplace_back(random.Value(), c);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) colors[i] = keyed[i].second;
}

BoardModel::Deal BoardModel::DealPieces(std::vector<BlockColor>& colors, Random& random,
                                        const std::function<int()>& drawPiece) {
    // Shuffles the caller's own list, so the next deal starts from this order.
    ShuffleColors(colors, random);
    Deal deal;
    for (std::size_t k = 0; k < deal.ids.size(); ++k) {
        deal.ids[k] = drawPiece();
        // `colors` needs at least as many entries as there are pieces. If its entries differ, so
        // do the colours within one deal.
        deal.colors[k] = colors[k];
    }
    return deal;
}
