#include "boot/piece_catalogue.h"

#include <cstddef>
#include <utility>

namespace {

int32_t AuthoredCell(const Cube& cube, std::size_t x, std::size_t y) {
    if (y >= cube.Rows.size() || x >= cube.Rows[y].Colls.size()) return 0;
    return cube.Rows[y].Colls[x];
}

// Swaps the axes: a Cube is stored row first, while a BlockShape is indexed by column and then
// row.
std::shared_ptr<const BlockShape> ShapeOf(const Cube& cube) {
    auto shape = std::make_shared<BlockShape>();
    for (int x = 0; x < BlockShape::kSize; ++x) {
        for (int y = 0; y < BlockShape::kSize; ++y) {
            (*shape)[x][static_cast<std::size_t>(y)] =
                AuthoredCell(cube, static_cast<std::size_t>(x), static_cast<std::size_t>(y));
        }
    }
    return shape;
}

float WeightOf(const TierWeights& weights, std::size_t pieceId) {
    return pieceId < weights.size() ? weights[pieceId] : 0.0f;
}

}  // namespace

void PieceCatalogue::InitBlockData(const std::vector<Cube>* DataCube, const TierWeights& Percent0) {
    if (DataCube == nullptr) return;
    listBlockData.clear();
    listBlockDataStruct.clear();
    _levelPercent = 0;
    for (std::size_t i = 0; i < DataCube->size(); ++i) {
        listBlockData.push_back(ShapeOf((*DataCube)[i]));
        BlockDataStruct entry;
        entry.pos = static_cast<int32_t>(i);
        // Both lists share one shape object, so the grid is not duplicated.
        entry.grid = listBlockData.back();
        listBlockDataStruct.push_back(std::move(entry));
    }
    InitPercentBlockData(Percent0);
}

void PieceCatalogue::InitPercentBlockData(const TierWeights& percent) {
    // Each width is truncated on its own while the sum is not, so the sum can pass the last
    // range's end; the draw depends on both exactly as computed here, in 32-bit float.
    int32_t total = 0;
    SumPercentBlock = 0;
    for (std::size_t i = 0; i < listBlockDataStruct.size(); ++i) {
        BlockDataStruct& entry = listBlockDataStruct[i];
        entry.percent = WeightOf(percent, i);
        const float width = entry.percent * 100.0f;
        // Weights 10, 0 and 5.5 give the ranges 1 to 1000, 1001 to 1000 and 1001 to 1550. The zero
        // weight's range is empty, its minimum above its maximum, so no draw matches it.
        entry.percentNumMin = total + 1;
        total += static_cast<int32_t>(width);
        entry.percentNumMax = total;
        SumPercentBlock += width;
    }
}

nlohmann::ordered_json PieceCatalogue::CatalogueState() const {
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const BlockDataStruct& e : listBlockDataStruct) {
        nlohmann::ordered_json grid = nlohmann::ordered_json::array();
        for (int x = 0; x < BlockShape::kSize; ++x) grid.push_back((*e.grid)[x]);
        entries.push_back({{"percent", e.percent},
                           {"pos", e.pos},
                           {"percentNumMin", e.percentNumMin},
                           {"percentNumMax", e.percentNumMax},
                           {"grid", std::move(grid)}});
    }
    return {{"listBlockDataStruct", std::move(entries)},
            {"SumPercentBlock", SumPercentBlock},
            {"_levelPercent", _levelPercent}};
}
