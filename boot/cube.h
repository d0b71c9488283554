#pragma once

#include <cstdint>
#include <vector>

// One row of an authored shape, cells from the leftmost column rightwards.
struct RowInfor {
    std::vector<int32_t> Colls;
};

// One authored shape, rows from the top down. Kept as authored: a row may hold more than five
// cells and a shape more than five rows; the catalogue reads only the first five of each.
struct Cube {
    std::vector<RowInfor> Rows;
};
