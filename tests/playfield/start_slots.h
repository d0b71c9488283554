#pragma once

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "playfield/block.h"

// The three start slots side by side under `root`, as the play screen lays them out, each with
// its piece hidden.
inline std::vector<Block*> AddStartSlots(Node& root) {
    std::vector<Block*> pieces;
    for (int k = 0; k < 3; ++k) {
        Node& slot = root.AddChild<Node>("Slot" + std::to_string(k));
        slot.setLocalPosition({static_cast<float>(k - 1) * 3, -6, 0});
        Block& piece = slot.AddChild<Block>("StartBlock" + std::to_string(k));
        piece.SetActive(false);
        pieces.push_back(&piece);
    }
    return pieces;
}
