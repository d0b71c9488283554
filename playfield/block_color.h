#pragma once

#include <cstdint>
#include <vector>

#include "engine/gfx/color.h"
#include "engine/gfx/sprite.h"

// The six block colours. They mean nothing by themselves: each is a key into BlockColorDefine.
enum class BlockColor : int32_t { BC_0 = 0, BC_1, BC_2, BC_3, BC_4, BC_5 };
inline constexpr int kBlockColorCount = 6;
// Every colour in id order: the order a game's colour list starts in, before its first deal.
std::vector<BlockColor> AllBlockColors();

// What a cleared block of one colour bursts into.
struct BreakEffect {
    SpriteRef particle;
    Color color;
};

struct BlockColorStruct {
    BlockColor col;
    SpriteRef blockSprite;
    BreakEffect breakEffect;
};

// The colour table every cell and piece takes its sprites from. One per play screen.
class BlockColorDefine {
public:
    BlockColorDefine();
    ~BlockColorDefine();
    BlockColorDefine(const BlockColorDefine&) = delete;
    BlockColorDefine& operator=(const BlockColorDefine&) = delete;

    static BlockColorDefine* instance;

    SpriteRef sprGrid;
    std::vector<BlockColorStruct> listBlockColorStruct;

    // None for a colour without an entry.
    SpriteRef GetBlockSpriteByColor(BlockColor col) const;
    const BreakEffect* GetBreakEffectByColor(BlockColor col) const;
};
