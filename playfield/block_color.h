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
    // The same colours in the colour-blind look: a palette that stays apart under the common
    // colour deficiencies, with a shape mark per colour.
    std::vector<BlockColorStruct> listBlockColorStructColourBlind;

    // The getters read the colour-blind table while this is on, the first one otherwise.
    bool colourBlind() const { return colourBlind_; }
    void SetColourBlind(bool on) { colourBlind_ = on; }

    // None for a colour without an entry.
    SpriteRef GetBlockSpriteByColor(BlockColor col) const;
    const BreakEffect* GetBreakEffectByColor(BlockColor col) const;
    // A block sprite of either table as the table in use shows the same colour; any other sprite
    // (none included) as it is. For views already showing a block when the look changes.
    SpriteRef InLookInUse(const SpriteRef& sprite) const;

private:
    const std::vector<BlockColorStruct>& InUse() const;

    bool colourBlind_ = false;
};
