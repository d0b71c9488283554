#include "playfield/block_color.h"

BlockColorDefine* BlockColorDefine::instance = nullptr;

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
