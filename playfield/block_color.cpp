/*
 * Looks up sprites and break effects by colour in one of two tables, chosen on each call by the
 * colour-blind switch. The instance pointer leads to the table object built last.
 */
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
    // A newer table may have taken over the pointer, which must then stay.
    if (instance == this) instance = nullptr;
}

const std::vector<BlockColorStruct>& BlockColorDefine::InUse() const {
    return colourBlind_ ? listBlockColorStructColourBlind : listBlockColorStruct;
}

SpriteRef BlockColorDefine::GetBlockSpriteByColor(BlockColor col) const {
    for (const BlockColorStruct& entry : InUse()) {
        if (entry.col == col) return entry.blockSprite;
    }
    return nullptr;
}

const BreakEffect* BlockColorDefine::GetBreakEffectByColor(BlockColor col) const {
    for (const BlockColorStruct& entry : InUse()) {
        // Points into the table, so it goes stale once that vector is changed or destroyed.
        if (entry.col == col) return &entry.breakEffect;
    }
    return nullptr;
}

SpriteRef BlockColorDefine::InLookInUse(const SpriteRef& sprite) const {
    if (!sprite) return sprite;
    for (const auto* table : {&listBlockColorStruct, &listBlockColorStructColourBlind}) {
        for (const BlockColorStruct& entry : *table) {
            // Found in either table, the sprite is only a way to its colour; the result is null if
            // the table in use lacks that colour.
            if (entry.blockSprite == sprite) return GetBlockSpriteByColor(entry.col);
        }
    }
    return sprite;
}
