#pragma once

#include <cstdint>
#include <memory>

#include "boot/block_shape.h"

// One catalogue entry: the piece's weight in the loaded tier and its draw range. `grid` shares the
// matrix of listBlockData[pos], so code holding an entry and code holding the shape see one object.
struct BlockDataStruct {
    float percent = 0;
    int32_t pos = 0;
    int32_t percentNumMax = 0;
    int32_t percentNumMin = 0;
    std::shared_ptr<const BlockShape> grid;
};
