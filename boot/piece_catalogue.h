#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "boot/block_data_struct.h"
#include "boot/block_shape.h"
#include "boot/cube.h"
#include "boot/tier_arrays.h"

// The pieces the game deals, by piece id: their shapes and the weights and draw ranges of the
// loaded score tier. GameManager inherits it, so these read as the game state's own members.
struct PieceCatalogue {
    std::vector<std::shared_ptr<const BlockShape>> listBlockData;
    std::vector<BlockDataStruct> listBlockDataStruct;
    // Sum of the loaded weights x 100, untruncated; the draw truncates it.
    float SumPercentBlock = 0;
    // The tier whose weights are loaded. InitBlockData sets it to 0; otherwise the caller of
    // InitPercentBlockData keeps it.
    int32_t _levelPercent = 0;

    // Rebuilds the catalogue from the authored shapes with the tier-0 weights. Without shapes the
    // catalogue stays as it is. Cells a short shape lacks read as empty, and pieces past the 96
    // entries of a weight table weigh 0, so unchecked content cannot read out of bounds.
    void InitBlockData(const std::vector<Cube>* DataCube, const TierWeights& Percent0);

    // Loads one tier's weights into every entry: new weights and draw ranges, same shapes.
    void InitPercentBlockData(const TierWeights& percent);

    // The shape of piece `id`, which must be in the catalogue.
    const BlockShape& Shape(int id) const { return *listBlockData[static_cast<size_t>(id)]; }

    // For the state dump: each entry with its shape as grid[x][y], the sum and the loaded tier.
    nlohmann::ordered_json CatalogueState() const;
};
