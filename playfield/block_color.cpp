#include "playfield/block_color.h"

BlockColorDefine* BlockColorDefine::instance = nullptr;

std::vector<BlockColor> AllBlockColors() {
    std::vector<BlockColor> colors;
    for (int c = 0; c < kBlockColorCount; ++c) colors.push_back(static_cast<BlockColor>(c));
    return colors;
}

BlockColorDefine::BlockColorDefine() {
    instance = this;
}

BlockColorDefine::~BlockColorDefine() {
    if (instance == this) instance = nullptr;
}

SpriteRef BlockColorDefine::GetBlockSpriteByColor(BlockColor col) const {
    for (const BlockColorStruct& entry : listBlockColorStruct) {
        if (entry.col == col) return entry.blockSprite;
    }
    return nullptr;
}

const BreakEffect* BlockColorDefine::GetBreakEffectByColor(BlockColor col) const {
    for (const BlockColorStruct& entry : listBlockColorStruct) {
        if (entry.col == col) return &entry.breakEffect;
    }
    return nullptr;
}
