#pragma once

#include <string>
#include <vector>

// One step of the tutorial script: a prepared board, the pieces offered, and the target the hand
// points at.
struct TutorialModule {
    // 64 cells at X * 8 + Y: 1 filled, 2 the empty target, anything else empty.
    std::vector<int> grid;
    // A piece id per start slot; negative for an empty slot.
    std::vector<int> startBlock;
    std::string text;
    // The slot the hand starts from, counted from 1.
    int startBlockMovePos = 0;
    int endBlockMovePosX = 0;
    int andBlockMovePosY = 0;
};
