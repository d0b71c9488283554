#pragma once

#include <string_view>
#include <vector>

#include "playfield/board_model.h"

// A board drawn as rows from the top, cells from the left: '#' a block (colour BC_1), anything
// else empty; rows and cells left out are empty.
inline BoardModel BoardFromRows(const std::vector<std::string_view>& rows) {
    BoardModel board;
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) {
            if (rows[y][x] == '#')
                board.Fill(static_cast<int>(x), static_cast<int>(y), BlockColor::BC_1);
        }
    }
    return board;
}
