#pragma once

#include <initializer_list>
#include <vector>

#include "boot/cube.h"
#include "boot/piece_catalogue.h"
#include "boot/tier_arrays.h"

// Small builders the catalogue, generator and content tests share.

inline Cube CubeFromRows(std::initializer_list<std::initializer_list<int32_t>> rows) {
    Cube cube;
    for (const auto& row : rows) cube.Rows.push_back(RowInfor{std::vector<int32_t>(row)});
    return cube;
}

// A 5 x 5 shape with one block at the reference cell.
inline Cube SingleBlockCube() {
    return CubeFromRows(
        {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
}

inline TierWeights WeightsOf(const std::vector<float>& weights) {
    TierWeights table{};
    for (std::size_t i = 0; i < weights.size(); ++i) table[i] = weights[i];
    return table;
}

// One single-block piece per weight, built with those weights as tier 0.
inline PieceCatalogue CatalogueWithWeights(const std::vector<float>& weights) {
    const std::vector<Cube> cubes(weights.size(), SingleBlockCube());
    PieceCatalogue catalogue;
    catalogue.InitBlockData(&cubes, WeightsOf(weights));
    return catalogue;
}
